#pragma once
// Settings of the menus that belong to the build rather than to the player. The defaults
// are the build's values; the data settings file (see data/DataSettings.h: same file, same
// rules) can replace them without a rebuild:
//
//   {"makerPageUrl": "https://..."}
#include <optional>
#include <string>
#include <vector>

#include "data/serial/Json.h"

struct MenuSettings {
    // The maker's page the option dialog opens in the browser.
    std::string makerPageUrl = "https://www.facebook.com/turbolanes";

    // Loaded once, on first use. An address that is not one the application would open
    // (http or https, no spaces) keeps the default, and its key is named on stderr.
    static const MenuSettings& Current();
    static void Override(const MenuSettings& settings);
    static void Reset();
    // Nothing when the text is not a JSON object; a refused key adds a line to `problems`.
    static std::optional<MenuSettings> Parse(const std::string& text, std::vector<std::string>* problems = nullptr);
    static MenuSettings FromObject(const tldata::Json& json, std::vector<std::string>* problems = nullptr);
};

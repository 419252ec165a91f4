#pragma once
// Settings of the menus that belong to the build rather than to the player. The defaults
// are the build's values; the data settings file (see data/DataSettings.h: same file, same
// rules) can replace them without a rebuild:
//
//   {"makerPageUrl": "https://..."}
#include <optional>
#include <string>

struct MenuSettings {
    // The maker's page the option dialog opens in the browser.
    std::string makerPageUrl = "https://www.facebook.com/turbolanes";

    // Loaded once, on first use. A file that does not parse, or whose address is not one the
    // application would open (http or https, no spaces), leaves the defaults.
    static const MenuSettings& Current();
    static void Override(const MenuSettings& settings);
    static void Reset();
    static std::optional<MenuSettings> Parse(const std::string& text);
};

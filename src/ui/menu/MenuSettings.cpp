/*
 * Keeps the menu settings in one cached value, read from the settings file on first use. Override
 * replaces that value, and Reset drops it so that the next Current reads the file again.
 */
#include "ui/menu/MenuSettings.h"

#include <nlohmann/json.hpp>

#include "data/storage/DataSettings.h"
#include "data/storage/FileUtil.h"
#include "engine/app/Application.h"

namespace {

std::optional<MenuSettings>& current() {
    static std::optional<MenuSettings> s;
    return s;
}

// A file that is absent, unreadable or rejected by Parse gives the defaults, which are then cached
// like any other result.
MenuSettings LoadFromFile() {
    std::optional<std::string> text;
    try {
        text = FileUtil::ReadWholeFile(tldata::DataSettings::DefaultFilePath().string());
    } catch (const std::exception&) {
        return {};
    }
    if (!text) return {};
    return MenuSettings::Parse(*text).value_or(MenuSettings{});
}

}  // namespace

// The reference points into the cache, so do not hold it across Reset.
const MenuSettings& MenuSettings::Current() {
    if (!current()) current() = LoadFromFile();
    return *current();
}

void MenuSettings::Override(const MenuSettings& settings) { current() = settings; }
void MenuSettings::Reset() { current().reset(); }

std::optional<MenuSettings> MenuSettings::Parse(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // check.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    MenuSettings s;
    if (const auto it = j.find("makerPageUrl"); it != j.end()) {
        // One bad address rejects the whole text, while a missing key keeps the default.
        if (!it->is_string() || !engine::Application::IsOpenableURL(it->get<std::string>())) return std::nullopt;
        s.makerPageUrl = it->get<std::string>();
    }
    return s;
}

#include "ui/menu/MenuSettings.h"

#include "data/storage/DataSettings.h"
#include "data/storage/SettingsFile.h"
#include "engine/app/Application.h"

namespace {

std::optional<MenuSettings>& current() {
    static std::optional<MenuSettings> s;
    return s;
}

MenuSettings LoadFromFile() {
    const auto path = tldata::DataSettings::DefaultFilePath();
    const tldata::SettingsFileContent content = tldata::ReadSettingsFile(path);
    if (!content.object) return {};
    std::vector<std::string> problems;
    MenuSettings s = MenuSettings::FromObject(*content.object, &problems);
    tldata::ReportSettingsProblems(path, problems);
    return s;
}

}  // namespace

// The reference points into the cache, so do not hold it across Reset.
const MenuSettings& MenuSettings::Current() {
    if (!current()) current() = LoadFromFile();
    return *current();
}

void MenuSettings::Override(const MenuSettings& settings) { current() = settings; }
void MenuSettings::Reset() { current().reset(); }

MenuSettings MenuSettings::FromObject(const tldata::Json& json, std::vector<std::string>* problems) {
    MenuSettings s;
    tldata::SettingsReader read(json);
    read.Text("makerPageUrl", s.makerPageUrl, [](const std::string& url) -> std::optional<std::string> {
        if (engine::Application::IsOpenableURL(url)) return std::nullopt;
        return "must be an http or https address without spaces";
    });
    if (problems) *problems = read.problems();
    return s;
}

std::optional<MenuSettings> MenuSettings::Parse(const std::string& text, std::vector<std::string>* problems) {
    const tldata::SettingsFileContent content = tldata::ParseSettingsText(text);
    if (!content.object) return std::nullopt;
    return FromObject(*content.object, problems);
}

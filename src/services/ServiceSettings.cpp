#include "services/ServiceSettings.h"

#include <mutex>
#include <optional>
#include <vector>

#include "data/storage/DataSettings.h"
#include "data/storage/SettingsFile.h"

namespace services {

namespace {

std::mutex& settingsLock() {
    static std::mutex lock;
    return lock;
}

std::optional<ServiceSettings>& currentSlot() {
    static std::optional<ServiceSettings> slot;
    return slot;
}

ServiceSettings LoadDefaultFile() {
    const auto path = tldata::DataSettings::DefaultFilePath();
    const tldata::SettingsFileContent content = tldata::ReadSettingsFile(path);
    if (!content.object) return {};
    std::vector<std::string> problems;
    ServiceSettings s = ServiceSettings::FromObject(*content.object, &problems);
    tldata::ReportSettingsProblems(path, problems);
    return s;
}

}  // namespace

ServiceSettings ServiceSettings::FromObject(const tldata::Json& json, std::vector<std::string>* problems) {
    ServiceSettings s;
    tldata::SettingsReader read(json);
    read.Text("adAppId", s.adAppId);
    read.Text("adRewardId", s.adRewardId);
    read.Text("adInterstitialId", s.adInterstitialId);
    read.Text("adBannerId", s.adBannerId);
    read.Text("leaderboard", s.leaderboard);
    for (std::size_t i = 0; i < s.achievements.size(); ++i) read.Text(kAchievementKeys[i], s.achievements[i]);
    if (problems) *problems = read.problems();
    return s;
}

std::optional<ServiceSettings> ServiceSettings::Parse(const std::string& text, std::vector<std::string>* problems) {
    const tldata::SettingsFileContent content = tldata::ParseSettingsText(text);
    if (!content.object) return std::nullopt;
    return FromObject(*content.object, problems);
}

ServiceSettings ServiceSettings::Current() {
    std::lock_guard<std::mutex> lock(settingsLock());
    auto& slot = currentSlot();
    if (!slot) slot = LoadDefaultFile();
    return *slot;
}

void ServiceSettings::Override(const ServiceSettings& settings) {
    std::lock_guard<std::mutex> lock(settingsLock());
    currentSlot() = settings;
}

void ServiceSettings::Reset() {
    std::lock_guard<std::mutex> lock(settingsLock());
    currentSlot().reset();
}

}  // namespace services

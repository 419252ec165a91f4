/*
 * Supplies the advert and game-services identifiers from one process-wide slot that is filled on
 * first use. Current() loads the settings file into an empty slot, Override() installs a given
 * copy in its place, and Reset() empties it so that the next Current() reads the file again. All
 * three hold the same mutex, so two first calls cannot both load.
 */
#include "services/ServiceSettings.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "data/storage/DataSettings.h"

namespace services {

namespace {

std::mutex& settingsLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<ServiceSettings>& currentSlot() {
    static std::unique_ptr<ServiceSettings> slot;
    return slot;
}

// Old settings stay alive: a caller may still hold the reference Current() gave it.
void Retire() {
    static std::vector<std::unique_ptr<ServiceSettings>> retired;
    // The caller must hold settingsLock(). Moving out leaves the slot null, which is the state
    // Current() takes as "not loaded yet".
    if (currentSlot()) retired.push_back(std::move(currentSlot()));
}

// True means nothing is wrong, not that the key was found: a missing key leaves `out` as it was. A
// present non-string, such as {"leaderboard": 5}, gives false.
bool ReadText(const nlohmann::json& json, const char* key, std::string& out) {
    const auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

ServiceSettings LoadDefaultFile() {
    std::ifstream in(tldata::DataSettings::DefaultFilePath(), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ServiceSettings::Parse(text.str()).value_or(ServiceSettings{});
}

}  // namespace

std::optional<ServiceSettings> ServiceSettings::Parse(const std::string& text) {
    // With exceptions turned off, bad syntax yields a discarded value, tested next together with
    // valid JSON that is not an object, such as [1].
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    ServiceSettings s;
    bool ok = ReadText(json, "adAppId", s.adAppId) && ReadText(json, "adRewardId", s.adRewardId) &&
              ReadText(json, "adInterstitialId", s.adInterstitialId) && ReadText(json, "adBannerId", s.adBannerId) &&
              ReadText(json, "leaderboard", s.leaderboard);
    for (std::size_t i = 0; ok && i < s.achievements.size(); ++i) ok = ReadText(json, kAchievementKeys[i], s.achievements[i]);
    if (!ok) return std::nullopt;
    return s;
}

const ServiceSettings& ServiceSettings::Current() {
    std::lock_guard<std::mutex> lock(settingsLock());
    auto& slot = currentSlot();
    if (!slot) slot = std::make_unique<ServiceSettings>(LoadDefaultFile());
    return *slot;
}

void ServiceSettings::Override(const ServiceSettings& settings) {
    std::lock_guard<std::mutex> lock(settingsLock());
    Retire();
    currentSlot() = std::make_unique<ServiceSettings>(settings);
}

void ServiceSettings::Reset() {
    std::lock_guard<std::mutex> lock(settingsLock());
    Retire();
}

}  // namespace services

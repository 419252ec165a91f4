#pragma once
// The identifiers of the advert network and the game-services project. The defaults are the
// build's values; the data settings file (see data/DataSettings.h: same file, same rules) can
// replace any of them:
//
//   {"adAppId": "...", "adRewardId": "...", "adInterstitialId": "...", "adBannerId": "",
//    "leaderboard": "...", "achievement_monster_killer": "...", ...}
//
// Missing keys keep their defaults, and so does a value that is not a text (its key is named
// on stderr); the other keys keep the file's values. None of these values is ever logged or shown.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/serial/Json.h"

namespace services {

struct ServiceSettings {
    std::string adAppId = "tl-app-7f3e2a91";
    std::string adRewardId = "tl-unit-reward-0001";
    std::string adInterstitialId = "tl-unit-interstitial-0001";
    std::string adBannerId = "";  // no banner unit is configured
    std::string leaderboard = "tl_leaderboard_distance";
    // By position: monster killer, old gold hunter, race of glory, king of cars,
    // king of character, bomb squad.
    std::array<std::string, 6> achievements = {
        "tl_achievement_monster_killer", "tl_achievement_the_old_gold_hunter",
        "tl_achievement_race_of_glory",  "tl_achievement_the_king_of_cars",
        "tl_achievement_the_king_of_character", "tl_achievement_the_bomb_squad"};

    static constexpr std::array<const char*, 6> kAchievementKeys = {
        "achievement_monster_killer", "achievement_the_old_gold_hunter", "achievement_race_of_glory",
        "achievement_the_king_of_cars", "achievement_the_king_of_character", "achievement_the_bomb_squad"};

    // Loaded once from the data settings file, on first use. A copy, so an Override
    // never pulls the values from under a caller that still reads them.
    static ServiceSettings Current();
    static void Override(const ServiceSettings& settings);
    static void Reset();
    // Nothing when the text is not a JSON object; a refused key adds a line to `problems`.
    static std::optional<ServiceSettings> Parse(const std::string& text, std::vector<std::string>* problems = nullptr);
    static ServiceSettings FromObject(const tldata::Json& json, std::vector<std::string>* problems = nullptr);
};

}  // namespace services

#pragma once
// The menus' calls into the game services and the advert layer.
#include <cstdint>

namespace menu_services {

// The intro's start-up of the shared services, in the order they depend on each other:
// game services with sign-in, adverts, analytics.
void StartUp();
// Open the leaderboard or the achievements; false when the player is not signed in, so
// nothing opened.
bool ShowRank();
bool ShowAchievement();
// A rewarded video for `gold`; the ads layer pays it when the video was watched to the end.
void ShowGoldReward(std::int64_t gold);

}  // namespace menu_services

#pragma once
// Hands the game-services screens to the main menu: while a menu is up, the backend's
// "show the leaderboard" and "show the achievements" open its boards, filled from what the
// backend holds.
class UIMainDlg;

namespace menu_boards {

void Attach(UIMainDlg* menu);

// How many of the player's best runs the leaderboard lists.
constexpr int kRankLines = 10;

}  // namespace menu_boards

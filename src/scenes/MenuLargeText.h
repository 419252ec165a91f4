#pragma once
// The menus' second layout for large text (UIReadingLayout): the boxes drawn tight around their
// words at normal size grow, and what stands around them makes room, so at text size 2 every
// such label is drawn larger. Each function takes a screen as its builder left it, finding the
// parts by their names.
#include "engine/core/GameObject.h"

namespace scene {

// The cards of the small dialogs: the titles grow, and what a title would run into makes room.
void LargeOptionDlg(engine::GameObject* card);
void LargeCreditDlg(engine::GameObject* card);
void LargeExitDlg(engine::GameObject* card);
void LargeSaveFileDlg(engine::GameObject* card);
void LargeRankDlg(engine::GameObject* card);
void LargeAccessDlg(engine::GameObject* card);
// The card of the achievements dialog: taller rows on a card as tall as the screen allows.
void LargeAchievements(engine::GameObject* card);
// The main menu's own buttons and boxes (the root they hang from).
void LargeMainMenu(engine::GameObject* menu);

}  // namespace scene

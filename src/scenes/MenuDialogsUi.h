#pragma once
// The small dialogs and the game-services boards of the main scene, laid out on the canvas.
#include "engine/core/GameObject.h"

#include <cstdint>

class UIAchievementDlg;
class UIConfirmDlg;
class UICreditDlg;
class UIExitDlg;
class UIOptionDlg;
class UIRankDlg;
class UISaveFileDlg;

namespace scene {

UIOptionDlg* BuildOptionDlg(engine::Transform* canvas);
UISaveFileDlg* BuildSaveFileDlg(engine::Transform* canvas);
// A yes-or-no question card: the string-table rows of its title, its question and its yes
// button; no is Cancel, and the focus starts there.
UIConfirmDlg* BuildQuestion(engine::Transform* canvas, const char* name, std::int32_t title, std::int32_t question,
                            std::int32_t yes);
UICreditDlg* BuildCreditDlg(engine::Transform* canvas);
UIExitDlg* BuildExitDlg(engine::Transform* canvas);
UIRankDlg* BuildRankDlg(engine::Transform* canvas);
UIAchievementDlg* BuildAchievementDlg(engine::Transform* canvas);

}  // namespace scene

#pragma once
// The small dialogs and the game-services boards of the main scene, laid out on the canvas.
#include "engine/core/GameObject.h"

class UIAchievementDlg;
class UICreditDlg;
class UIExitDlg;
class UIOptionDlg;
class UIRankDlg;

namespace scene {

UIOptionDlg* BuildOptionDlg(engine::Transform* canvas);
UICreditDlg* BuildCreditDlg(engine::Transform* canvas);
UIExitDlg* BuildExitDlg(engine::Transform* canvas);
UIRankDlg* BuildRankDlg(engine::Transform* canvas);
UIAchievementDlg* BuildAchievementDlg(engine::Transform* canvas);

}  // namespace scene

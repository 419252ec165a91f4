#pragma once
// The main scene, authored in code: the menu with its shops, small dialogs and the
// game-services boards. Registered as "MainScene"; tests build it directly.
#include "engine/core/Object.h"

class UIIntroDlg;
class UIMainDlg;

namespace scene {

struct MainWorld {
    engine::Ref<UIMainDlg> menu;
};

MainWorld BuildMainScene();

// The application's first scene: the title while the shared services come up.
engine::Ref<UIIntroDlg> BuildIntroScene();
constexpr const char* kIntroScene = "IntroScene";

}  // namespace scene

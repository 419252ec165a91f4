#pragma once
// The main scene, authored in code: the menu with its shops, small dialogs and the
// game-services boards. Registered as "MainScene"; tests build it directly.
#include "engine/core/Object.h"

#include "session/Session.h"

class UIIntroDlg;
class UIMainDlg;

namespace scene {

struct MainWorld {
    engine::Ref<UIMainDlg> menu;
};

// Both build into the current world; their managers are the session's, which must be the
// current one (tests build in theirs).
MainWorld BuildMainScene(Session& session = Session::Current());

// The application's first scene: the title while the shared services come up.
engine::Ref<UIIntroDlg> BuildIntroScene(Session& session = Session::Current());
constexpr const char* kIntroScene = "IntroScene";

}  // namespace scene

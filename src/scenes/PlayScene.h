#pragma once
// The play scene, authored in code: road, car, camera, play screen and its dialogs,
// wired as the scene's editor data would wire them. Registered by name with the scene
// manager under "PlayScene"; tests build it directly and run real frames.
#include "engine/core/GameObject.h"

#include "session/Session.h"

class CarLogic;
class SimpleFollow;
class UIPlayDlg;

namespace scene {

struct PlayWorld {
    engine::Ref<UIPlayDlg> dlg;
    engine::Ref<CarLogic> car;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<SimpleFollow> follow;
};

// Builds the scene into the current world and wakes it; its managers are the session's, which
// must be the current one (tests build in theirs).
PlayWorld BuildPlayScene(Session& session = Session::Current());

}  // namespace scene

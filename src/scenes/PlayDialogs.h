#pragma once
// The dialogs of the play scene, over the HUD: pause, result and the first-run tutorial.
#include "engine/core/Transform.h"

class UIPlayDlg;

namespace scene {

// Builds the three dialogs under the canvas and wires them to the play screen.
void BuildPlayDialogs(engine::Transform* canvas, UIPlayDlg* dlg);

}  // namespace scene

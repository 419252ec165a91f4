#pragma once
// The heads-up display of the play scene on the 720 x 1280 portrait reference: distance
// at the top centre, wallet and driver face top left, pause top right, the turbo gauge of
// eight marks under the distance, steering buttons in the bottom corners, the missile
// button between them, and the bubble, banner, dialogs and fade above it all.
#include "engine/core/GameObject.h"

class UIPlayDlg;

namespace scene {

// Fills the canvas object (which already carries the play screen) and wires its fields.
void BuildHud(engine::GameObject* canvas, UIPlayDlg* dlg);

}  // namespace scene

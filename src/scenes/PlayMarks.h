#pragma once
// Two small pieces of the play screen: the mute mark beside the pause button and the 3-2-1 shown
// when play resumes from a pause.
#include "engine/core/Transform.h"

class UIPlayDlg;

namespace scene {

void BuildMuteMark(engine::Transform* canvas);
// Over the road and the HUD, under the dialogs: build it before them.
void BuildResumeCount(engine::Transform* canvas, UIPlayDlg* dlg);

}  // namespace scene

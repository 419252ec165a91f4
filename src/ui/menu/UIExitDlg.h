#pragma once
// "Quit the game?": quit, or stay. Any of its buttons may be left out of a layout.
#include "engine/core/Object.h"
#include "ui/play/UIDialog.h"

namespace engine {
class Button;
}

class UIExitDlg : public UIDialog {
public:
    // Saves the progress record first: gold picked up since the last save would be lost
    // with the process otherwise. Where the program cannot end (a page), goes to the title.
    void OnClick_Exit();
    void OnClick_Cancel() { Close(); }

    void Awake() override;

    engine::Ref<engine::Button> btnExit;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnClose;
};

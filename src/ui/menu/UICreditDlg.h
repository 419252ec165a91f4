#pragma once
// Who made the game: a static panel with a close button.
#include "engine/core/Object.h"
#include "ui/play/UIDialog.h"

namespace engine {
class Button;
}

class UICreditDlg : public UIDialog {
public:
    void Awake() override;

    engine::Ref<engine::Button> btnClose;
};

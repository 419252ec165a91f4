#pragma once
// A yes-or-no question before a step that cannot be undone. `Ask` opens it with what to do on
// yes; no, the back key and closing it do nothing else. Its focus starts on no, so a stray
// Enter keeps what the player has.
#include <functional>

#include "engine/core/Object.h"
#include "ui/play/UIDialog.h"

namespace engine {
class Button;
}

class UIConfirmDlg : public UIDialog {
public:
    engine::Ref<engine::Button> btnYes;  // (editor)
    engine::Ref<engine::Button> btnNo;   // (editor)

    void Ask(std::function<void()> onYes);
    void OnClick_Yes();
    void Close() override;

    void Awake() override;

private:
    std::function<void()> m_onYes;
};

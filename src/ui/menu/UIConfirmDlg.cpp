#include "ui/menu/UIConfirmDlg.h"

#include <utility>

#include "ui/menu/MenuListen.h"

void UIConfirmDlg::Awake() {
    menu_listen::OnClick(btnYes, this, [](UIConfirmDlg& d) {
        d.OnClick_Yes();
        SoundMgr::Instance()->PlayBtnSound();
    });
    menu_listen::ClosesWithSound(btnNo, this);
}

void UIConfirmDlg::Ask(std::function<void()> onYes) {
    m_onYes = std::move(onYes);
    Open();
}

void UIConfirmDlg::OnClick_Yes() {
    // Taken first: whatever it does may close this dialog or open it again.
    std::function<void()> yes = std::exchange(m_onYes, nullptr);
    UIDialog::Close();
    if (yes) yes();
}

void UIConfirmDlg::Close() {
    m_onYes = nullptr;
    UIDialog::Close();
}

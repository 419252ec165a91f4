// The option, credit and exit dialogs and the banner strip of the main menu.
#include "data/progress/GameInfoMgr.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/SoundMgr.h"
#include "ui/menu/MenuSettings.h"
#include "ui/menu/UIAccessDlg.h"
#include "ui/menu/UIAds.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIMainDlg.h"
#include "ui/menu/UIOptionDlg.h"

namespace {

// Button listeners capture a handle, never `this`: a click may arrive in the frame the
// dialog is destroyed with its scene.
template <class T, class Fn>
void Listen(const engine::Ref<engine::Button>& button, T* self, Fn fn) {
    // A button left empty in the editor gets no listener, and the dialog works on without it.
    if (!button) return;
    button->onClick.AddListener([h = engine::Ref<T>(self), fn] {
        if (h) fn(*h);
    });
}

void ButtonSound() { SoundMgr::Instance()->PlayBtnSound(); }

}  // namespace

void UIOptionDlg::Awake() {
    Listen(btnCredit, this, [](UIOptionDlg& d) { d.OnClickRedit(); });
    Listen(btnClose, this, [](UIOptionDlg& d) {
        d.Close();
        ButtonSound();
    });
    Listen(btnFacebook, this, [](UIOptionDlg& d) { d.OnClick_facebook(); });
    Listen(btnAccess, this, [](UIOptionDlg& d) {
        ButtonSound();
        d.OnClick_Access();
    });
    // Wired by hand because the toggle hands its new state to the listener, while Listen serves
    // buttons, whose clicks carry no value. The handle is checked here for the same reason as
    // there.
    if (toggle_sound)
        toggle_sound->onValueChanged.AddListener([h = engine::Ref<UIOptionDlg>(this)](bool on) {
            if (h) h->OnClick_Sound(on);
        });
}

void UIOptionDlg::Open() {
    UIDialog::Open();
    // The toggle follows the music volume alone: 0.3 shows as on, and only 0 shows as off.
    if (toggle_sound) toggle_sound->SetIsOn(SoundMgr::Instance()->getVolume_bgm() > 0.0f);
}

// Reaches the credit dialog through the main menu's instance; with no menu, or no such dialog set
// on it, the click does nothing.
void UIOptionDlg::OnClickRedit() {
    UIMainDlg* menu = UIMainDlg::instance.get();
    if (menu && menu->creditDlg) menu->creditDlg->Open();
}

// Music and effects switch together between silent and full. A level in between is not remembered:
// off and on again takes 0.3 to 0 and then to 1.
void UIOptionDlg::OnClick_Sound(bool _isone) {
    const float v = _isone ? 1.0f : 0.0f;
    SoundMgr::Instance()->SetVolume_bgm(v, true);
    SoundMgr::Instance()->SetVolume_effect(v, true);
}

void UIOptionDlg::OnClick_Access() {
    UIMainDlg* menu = UIMainDlg::instance.get();
    if (menu && menu->accessDlg) menu->accessDlg->Open();
}

void UIOptionDlg::OnClick_facebook() { engine::Application::OpenURL(MenuSettings::Current().makerPageUrl); }

void UICreditDlg::Awake() {
    Listen(btnClose, this, [](UICreditDlg& d) {
        d.Close();
        ButtonSound();
    });
}

void UIExitDlg::Awake() {
    Listen(btnExit, this, [](UIExitDlg& d) {
        d.OnClick_Exit();
        ButtonSound();
    });
    // Both buttons only leave the dialog, so they share one handler. The list holds addresses, so
    // the loop reads the fields themselves instead of copies.
    for (const auto* b : {&btnCancel, &btnClose})
        Listen(*b, this, [](UIExitDlg& d) {
            d.OnClick_Cancel();
            ButtonSound();
        });
}

// The save comes before the quit so that the progress is written while the game still runs.
void UIExitDlg::OnClick_Exit() {
    GameInfoMgr::Instance()->gameData.Save();
    engine::Application::Quit();
}

void UIAds::Check() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // Only y is moved, to `on`; x stays where the layout put it.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, on});
}

void UIAds::Update() {
    if (m_state != eSTATE::on) Check();
}

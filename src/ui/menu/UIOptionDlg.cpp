#include "ui/menu/UIOptionDlg.h"

#include "engine/app/Application.h"
#include "engine/ui/Toggle.h"
#include "framework/SoundMgr.h"
#include "ui/menu/MenuListen.h"
#include "ui/menu/MenuSettings.h"
#include "ui/menu/UIAccessDlg.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIMainDlg.h"
#include "ui/menu/UISaveFileDlg.h"

void UIOptionDlg::Awake() {
    menu_listen::OnClick(btnCredit, this, [](UIOptionDlg& d) { d.OnClickRedit(); });
    menu_listen::ClosesWithSound(btnClose, this);
    menu_listen::OnClick(btnFacebook, this, [](UIOptionDlg& d) { d.OnClick_facebook(); });
    menu_listen::OnClick(btnAccess, this, [](UIOptionDlg& d) {
        SoundMgr::Instance()->PlayBtnSound();
        d.OnClick_Access();
    });
    menu_listen::OnClick(btnQuit, this, [](UIOptionDlg& d) {
        SoundMgr::Instance()->PlayBtnSound();
        d.OnClick_Quit();
    });
    menu_listen::OnClick(btnSaveFile, this, [](UIOptionDlg& d) {
        SoundMgr::Instance()->PlayBtnSound();
        d.OnClick_SaveFile();
    });
    if (toggle_sound)
        toggle_sound->onValueChanged.AddListener([h = engine::Ref<UIOptionDlg>(this)](bool on) {
            if (h) h->OnClick_Sound(on);
        });
}

void UIOptionDlg::Open() {
    UIDialog::Open();
    // Only the music volume is looked at, and any level above zero shows as on, so 0.3 looks the
    // same as 1.
    if (toggle_sound) toggle_sound->SetIsOn(SoundMgr::Instance()->getVolume_bgm() > 0.0f);
}

void UIOptionDlg::OnClickRedit() {
    UIMainDlg* menu = UIMainDlg::instance.get();
    if (menu && menu->creditDlg) menu->creditDlg->Open();
}

void UIOptionDlg::OnClick_Access() {
    UIMainDlg* menu = UIMainDlg::instance.get();
    if (menu && menu->accessDlg) menu->accessDlg->Open();
}

void UIOptionDlg::OnClick_Quit() {
    UIMainDlg* menu = UIMainDlg::instance.get();
    if (menu && menu->exitDlg) menu->exitDlg->Open();
}

void UIOptionDlg::OnClick_SaveFile() {
    UIMainDlg* menu = UIMainDlg::instance.get();
    if (menu && menu->saveFileDlg) menu->saveFileDlg->Open();
}

// Writes full volume or silence, so a finer level set on the accessibility page is not restored:
// 0.3 switched off and on again comes back as 1.
void UIOptionDlg::OnClick_Sound(bool _isone) {
    const float v = _isone ? 1.0f : 0.0f;
    SoundMgr::Instance()->SetVolume_bgm(v, true);
    SoundMgr::Instance()->SetVolume_effect(v, true);
}

void UIOptionDlg::OnClick_facebook() { engine::Application::OpenURL(MenuSettings::Current().makerPageUrl); }

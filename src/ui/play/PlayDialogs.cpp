// The pause and tutorial dialogs (UIDialog.h).
#include "data/progress/GameInfoMgr.h"
#include "engine/app/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "game/GameBaseMgr.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

void UIPauseDlg::Awake() {
    play_links::AddClick(btnMenu, [this] { OnClick_Menu(); });
    play_links::AddClick(btnPlay, [this] {
        UIPlayDlg* play = UIPlayDlg::instance();
        if (play && play->pauseDlg.get() == this)
            play->ResumeFromPause();
        else
            Close();
        play_links::PlayBtnSound();
    });
    if (auto* scope = GetComponent<engine::FocusScope>()) scope->preferred = {btnPlay};
}

void UIPauseDlg::Open() {
    UIDialog::Open();
    Refresh();
}

void UIPauseDlg::Update() { Refresh(); }

void UIPauseDlg::Refresh() {
    // Until the main menu exists the button would lead nowhere; it starts working by itself
    // once a scene of that name is registered.
    play_links::SetInteractable(btnMenu, !m_leaving && play_links::MainSceneReady());
    play_links::SetInteractable(btnPlay, !m_leaving);
}

void UIPauseDlg::Close() {
    if (m_leaving) return;
    UIDialog::Close();
}

void UIPauseDlg::OnClick_Menu() {
    if (m_leaving || !isOpen() || !play_links::MainSceneReady()) return;
    play_links::PlayBtnSound();
    m_leaving = true;
    Refresh();
    // The run is abandoned without a result, but the gold picked up in it is already in the
    // wallet and must reach the file.
    GameInfoMgr::Instance()->gameData.Save();
    UIPlayDlg* play = UIPlayDlg::instance();
    if (!play || !play->fade) {
        OnEvent_menu();
        return;
    }
    play->fade->Close([self = engine::Ref<UIPauseDlg>(this)] {
        if (self) self->OnEvent_menu();
    });
}

void UIPauseDlg::OnEvent_menu() { GameBaseMgr::Instance()->OpenMainScene(); }

void UITutorialDlg::Awake() {
    play_links::AddClick(btnPlay, [this] {
        Close();
        play_links::PlayBtnSound();
    });
}

void UITutorialDlg::Close() {
    engine::Preferences::SetInt(kPrefKey, 1);
    engine::Preferences::Save();
    UIDialog::Close();
}

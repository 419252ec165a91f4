/*
 * Connects the quit button to a save followed by the application's exit, and the two other buttons
 * to a plain close.
 */
#include "ui/menu/UIExitDlg.h"

#include "data/progress/GameInfoMgr.h"
#include "engine/app/Application.h"
#include "ui/menu/MenuListen.h"

void UIExitDlg::Awake() {
    menu_listen::OnClick(btnExit, this, [](UIExitDlg& d) {
        d.OnClick_Exit();
        SoundMgr::Instance()->PlayBtnSound();
    });
    // Cancel and close do the same; the list holds addresses to avoid copying the Refs.
    for (const auto* b : {&btnCancel, &btnClose})
        menu_listen::OnClick(*b, this, [](UIExitDlg& d) {
            d.OnClick_Cancel();
            SoundMgr::Instance()->PlayBtnSound();
        });
}

void UIExitDlg::OnClick_Exit() {
    GameInfoMgr::Instance()->gameData.Save();
    engine::Application::Quit();
}

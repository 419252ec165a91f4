#include "ui/menu/UIExitDlg.h"

#include "data/progress/GameInfoMgr.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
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
    if (engine::Application::canEndProgram()) return engine::Application::Quit();
    // A page stays open whatever the game asks; back to the title, where a fresh start opens.
    Close();
    engine::SceneManager::LoadScene(engine::SceneManager::firstScene());
}

#include "ui/menu/UIIntroDlg.h"

#include "data/progress/GameInfoMgr.h"
#include "data/strings/TableMgr.h"
#include "engine/core/Time.h"
#include "game/GameBaseMgr.h"
#include "ui/menu/MenuServices.h"
#include "ui/play/UIFade.h"

void UIIntroDlg::Start() {
    TableMgr::Instance()->CheckLoad();
    menu_services::StartUp();
    if (fade) fade->Open();
}

void UIIntroDlg::Update() {
    if (fade && fade->isOpen()) return;
    // The save key is derived on a worker from the process start; reading the record in Start
    // would hold the first frame until it is done. By the end of the fade-in it long is, and if
    // not this waits for it: on the same tick in every run, so a seeded run stays repeatable.
    GameInfoMgr::Instance()->CheckLoad();
    m_time += engine::Time::deltaTime();
    if (m_time > kShowSeconds) {
        if (fade)
            fade->Close([] { GameBaseMgr::Instance()->OpenMainScene(); });
        else
            GameBaseMgr::Instance()->OpenMainScene();
    }
}

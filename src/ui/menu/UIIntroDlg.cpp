/*
 * Loads the text table and progress record, starts the services, then waits out the title before
 * opening the main scene, through a fade when there is one.
 */
#include "ui/menu/UIIntroDlg.h"

#include "data/progress/GameInfoMgr.h"
#include "data/strings/TableMgr.h"
#include "engine/core/Time.h"
#include "game/GameBaseMgr.h"
#include "ui/menu/MenuServices.h"
#include "ui/play/UIFade.h"

void UIIntroDlg::Start() {
    TableMgr::Instance()->CheckLoad();
    GameInfoMgr::Instance()->CheckLoad();
    menu_services::StartUp();
    if (fade) fade->Open();
}

void UIIntroDlg::Update() {
    if (fade && fade->isOpen()) return;
    // Time spent fading is not counted: a half-second fade-in makes about 2.5 seconds in all.
    m_time += engine::Time::deltaTime();
    if (m_time > kShowSeconds) {
        if (fade)
            fade->Close([] { GameBaseMgr::Instance()->OpenMainScene(); });
        else
            GameBaseMgr::Instance()->OpenMainScene();
    }
}

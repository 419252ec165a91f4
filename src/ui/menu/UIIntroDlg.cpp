#include "ui/menu/UIIntroDlg.h"

#include "data/progress/GameInfoMgr.h"
#include "data/strings/TableMgr.h"
#include "engine/core/Time.h"
#include "game/GameBaseMgr.h"
#include "ui/menu/MenuServices.h"
#include "ui/play/UIFade.h"

namespace {
// The save key is derived on a worker from the process start; reading the record before it
// is done would stall the first frame on it, so the intro shows and reads the record once it is.
bool LoadRecordWhenReady() {
    GameInfoMgr* info = GameInfoMgr::Instance();
    if (!info->isLoad && info->IsLoadReady()) info->CheckLoad();
    return info->isLoad;
}
}  // namespace

void UIIntroDlg::Start() {
    TableMgr::Instance()->CheckLoad();
    LoadRecordWhenReady();
    menu_services::StartUp();
    if (fade) fade->Open();
}

void UIIntroDlg::Update() {
    if (!LoadRecordWhenReady()) return;
    if (fade && fade->isOpen()) return;
    m_time += engine::Time::deltaTime();
    if (m_time > kShowSeconds) {
        if (fade)
            fade->Close([] { GameBaseMgr::Instance()->OpenMainScene(); });
        else
            GameBaseMgr::Instance()->OpenMainScene();
    }
}

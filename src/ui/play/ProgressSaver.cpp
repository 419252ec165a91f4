#include "ui/play/ProgressSaver.h"

#include "data/progress/GameInfoMgr.h"

namespace {
int g_saves = 0;

void SaveRecord() {
    GameInfoMgr* info = GameInfoMgr::Instance();
    // A record that never loaded holds the defaults; writing them would replace the player's file.
    if (!info->isLoad) return;
    info->gameData.Save();
    ++g_saves;
}
}  // namespace

void ProgressSaver::OnApplicationPause(bool paused) {
    if (paused) SaveRecord();
}

void ProgressSaver::OnApplicationQuit() { SaveRecord(); }

int ProgressSaver::savesMade() { return g_saves; }

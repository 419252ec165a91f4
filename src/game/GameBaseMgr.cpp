/*
 * Looks up lane positions and switches scenes, setting the play counter before each load.
 */
#include "game/GameBaseMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

float GameBaseMgr::GetLine(int _index) const {
    // With four lanes, -1 and 4 both give -2.1.
    if (_index < 0 || _index >= getMaxLine()) return m_x_list[0];
    return m_x_list[static_cast<std::size_t>(_index)];
}

void GameBaseMgr::OpenPlayScene() {
    playCount += 1;
    engine::SceneManager::LoadScene(kPlayScene);
}

void GameBaseMgr::OpenMainScene() {
    playCount = 0;
    engine::SceneManager::LoadScene(kMainScene);
}

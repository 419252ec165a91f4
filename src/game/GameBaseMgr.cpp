#include "game/GameBaseMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#if __has_include("engine/core/SceneManager.h")
#include "engine/core/SceneManager.h"
#define TL_HAVE_SCENES 1
#endif

namespace {

void Load(const char* name) {
#if TL_HAVE_SCENES
    engine::SceneManager::LoadScene(name);
#else
    (void)name;
#endif
}

}  // namespace

GameBaseMgr* GameBaseMgr::Instance() {
    if (!ms_instance) {
        engine::GameObject* go = engine::GameObject::Create("GameBaseMgr");
        ms_instance = go->AddComponent<GameBaseMgr>();
        engine::DontDestroyOnLoad(go);
    }
    return ms_instance.get();
}

float GameBaseMgr::GetLine(int _index) const {
    if (_index < 0 || _index >= getMaxLine()) return m_x_list[0];
    return m_x_list[static_cast<std::size_t>(_index)];
}

void GameBaseMgr::OpenPlayScene() {
    playCount += 1;
    Load(kPlayScene);
}

void GameBaseMgr::OpenMainScene() {
    playCount = 0;
    Load(kMainScene);
}

#include "engine/core/SceneManager.h"
#include "game/GameBaseMgr.h"

// Until the intro and the main menu exist, starting the game puts the player straight on the road.
static const bool kFirstSceneSet = engine::SceneManager::SetFirstScene(GameBaseMgr::kPlayScene);

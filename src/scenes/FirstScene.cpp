#include "engine/core/SceneManager.h"
#include "scenes/MainScene.h"

// The game opens on the title, which hands over to the main menu.
static const bool kFirstSceneSet = engine::SceneManager::SetFirstScene(scene::kIntroScene);

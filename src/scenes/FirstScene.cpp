#include "scenes/FirstScene.h"

#include <nlohmann/json.hpp>

#include "engine/app/RunSummary.h"
#include "engine/core/SceneManager.h"
#include "scenes/MainScene.h"

// The game opens on the title, which hands over to the main menu.
static const bool kFirstSceneSet = engine::SceneManager::SetFirstScene(scene::kIntroScene);

namespace scene {

void RecordScenesInSummary() {
    auto names = std::make_shared<nlohmann::json>(nlohmann::json::array());
    engine::SceneManager::AddSceneLoadedListener([names](const std::string& name) {
        names->push_back(name);
        engine::RunSummary::Set("scenes", *names);
    });
}

}  // namespace scene

/*
 * Shows the stored best distance when the title starts and loads the main scene on the start
 * click.
 */
#include "game/legacy/TitleController.h"

#include <string>

#include "engine/app/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/legacy/GameControll.h"

void TitleController::Start() {
    // With no score stored yet, 0 is shown.
    const int best = engine::Preferences::GetInt(GameControll::kHighScoreKey, 0);
    if (engine::Text* label = highScoreLabel.get()) label->SetText("High Score : " + std::to_string(best) + "m");
}

void TitleController::OnStartButtonClicked() {
    engine::SceneManager::LoadScene(GameControll::kMainScene);
}

/*
 * Each Update turns the runner's position into a score, shows it with the lives, and ends the run
 * when no life is left. Ending disables the component, stores the score if it is a new best, and
 * schedules the title scene.
 */
#include "game/legacy/GameControll.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/legacy/LifePanel.h"
#include "game/legacy/RovovoController.h"

std::int32_t GameControll::ScoreOf(float z) {
    if (std::isnan(z)) return 0;
    // Doubles hold both int32 limits exactly; as a float the upper one would round up to
    // 2147483648 and let an overflowing value through.
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    const double d = static_cast<double>(z);
    if (d <= lo) return std::numeric_limits<std::int32_t>::min();
    if (d >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(d);
}

std::int32_t GameControll::CalcScore() const {
    const RovovoController* r = rovovo.get();
    return r ? ScoreOf(r->transform()->position().z) : 0;
}

bool GameControll::KeepBest(std::int32_t score) {
    // A tie keeps the old best, and with nothing stored a score of 0 is not written.
    if (engine::Preferences::GetInt(kHighScoreKey, 0) >= score) return false;
    engine::Preferences::SetInt(kHighScoreKey, score);
    // Written now, not at exit: a best that only lived in memory would die with the process.
    engine::Preferences::Save();
    return true;
}

void GameControll::ReturnToTitle() {
    engine::SceneManager::LoadScene(kTitleScene);
}

void GameControll::Update() {
    const std::int32_t score = CalcScore();
    if (engine::Text* label = scoreLabel.get()) label->SetText("Score : " + std::to_string(score) + "m");
    RovovoController* r = rovovo.get();
    // A missing runner counts as no lives, so it ends the run too.
    const std::int32_t life = r ? r->Life() : 0;
    if (LifePanel* panel = lifePanel.get()) panel->UpdateLife(life);
    if (life > 0) return;
    // Game over happens once: the referee stops here.
    SetEnabled(false);
    KeepBest(score);
    Invoke([this] { ReturnToTitle(); }, kReturnDelay);
}

#pragma once
// The run's referee: shows the distance and the lives, and once the last life is gone keeps
// the best distance and goes back to the title.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}
class LifePanel;
class RovovoController;

class GameControll : public engine::Behaviour {
public:
    static constexpr const char* kHighScoreKey = "HighScore";
    static constexpr const char* kTitleScene = "Title";
    static constexpr const char* kMainScene = "Main";
    static constexpr float kReturnDelay = 2.0f;

    // The character's z, truncated toward zero (held to the int32 range).
    std::int32_t CalcScore() const;
    void ReturnToTitle();

    // A distance as a score: truncated toward zero, clamped to the int32 range first (the
    // plain conversion is undefined past it), NaN as 0.
    static std::int32_t ScoreOf(float z);
    // Keeps `score` as the best when it beats the stored one, and writes it through at once.
    // Returns whether it did.
    static bool KeepBest(std::int32_t score);

    void Update() override;

    // Editor fields.
    engine::Ref<RovovoController> rovovo;
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<LifePanel> lifePanel;
};

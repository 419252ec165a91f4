#pragma once
// Small self-running looks of the road objects.
#include "engine/core/Behaviour.h"

// A one-shot flash: grows while it lives, then hides itself (restarted by re-showing it).
class EnemyEffect : public engine::Behaviour {
  public:
    void OnEnable() override;
    void Update() override;

    float lifetime = 0.5f;
    float grow = 2.0f;  // scale reached at the end of its life
    float m_age = 0.0f;
    float m_size = 1.0f;  // 1, or smaller when bursts come too thick (FlashBudget)
};

// Turns its object about its own vertical axis (coins, item badges).
class EnemySpin : public engine::Behaviour {
  public:
    void Update() override;

    float degreesPerSecond = 180.0f;
};

#pragma once
// Keeps the children of a purely decorative motion effect (the turbo's speed edges) hidden
// while the player has asked for reduced motion. The effect's owner still switches the
// object itself; only what it draws is held back, so the game's logic is the same either way.
#include <cstdint>

#include "engine/core/Behaviour.h"

class MotionGate : public engine::Behaviour {
public:
    void OnEnable() override { Apply(); }
    void Update() override;

private:
    void Apply();
    std::uint32_t m_applied = 0;
};

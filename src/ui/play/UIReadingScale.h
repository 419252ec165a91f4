#pragma once
// Keeps the interface's text size at the player's choice while a scene with text lives.
#include <cstdint>

#include "engine/core/Behaviour.h"

class UIReadingScale : public engine::Behaviour {
public:
    void Awake() override { Apply(); }
    void Update() override;

private:
    void Apply();
    std::uint32_t m_applied = 0;
};

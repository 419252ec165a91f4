#pragma once
// Holds the engine's game speed at the player's choice while a run's scene lives, and gives
// the full speed back when it goes, so menus and every other scene run at full speed.
#include <cstdint>

#include "engine/core/Behaviour.h"

class GameSpeed : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::uint32_t m_applied = 0;
};

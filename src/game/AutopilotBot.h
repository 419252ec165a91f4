#pragma once
// The bot of headless runs. It looks at the play screen and the car but acts only by
// writing input commands, the same keys a player presses. Until something can block a
// lane it changes lanes on a seeded schedule; once a hazard test is installed it moves
// out of a blocked lane into the nearest free one.
#include <cstdint>
#include <functional>

#include "engine/core/Random.h"
#include "engine/input/Input.h"

class AutopilotBot {
public:
    explicit AutopilotBot(std::uint64_t seed);

    // One tick: may press Left, Right, Space or Escape.
    void Fill(engine::InputCommand& cmd);

    // True when the lane holds something the car must not touch within `ahead` units.
    using HazardTest = std::function<bool(int lane, float ahead)>;
    static void SetHazardTest(HazardTest test) { hazardTest() = std::move(test); }

    // Installs a fresh bot for the scene being built (seeded from the game's random source).
    static void InstallForScene();

private:
    static HazardTest& hazardTest();
    int PickLane(int lane);

    engine::RandomSource m_random;
    int m_cooldown = 0;  // ticks until the next scheduled change
    int m_wantLane = -1;
};

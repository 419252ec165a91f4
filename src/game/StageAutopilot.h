#pragma once
// The headless bot, road-aware: it reads what stands on the laid tiles and steers by
// pressing the same keys a player would (Left/Right, Space for a missile, Escape to
// close the tutorial). It keeps out of lanes a car will block by the time it gets
// there, leans toward coins and good items, away from debuffs, and fires a missile
// when a car blocks its lane and no free lane can be reached.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

class StageGenerator;

class StageAutopilot {
  public:
    explicit StageAutopilot(engine::Ref<StageGenerator> gen) : m_gen(gen) {}
    void Fill(engine::InputCommand& cmd);

    // Installs a bot for this scene's generator when the run has the autopilot on.
    static void InstallFor(StageGenerator& gen);

    std::int32_t m_targetLane = -1;

  private:
    engine::Ref<StageGenerator> m_gen;
    int m_missileCooldown = 0;
};

// Per-run counters for the headless summary; reset when a play scene builds its road.
struct StageRunStats {
    std::int64_t missiles_fired = 0;
    std::int64_t cars_destroyed = 0;  // blown up by missiles or knocked away in turbo
    std::int64_t turbo_count = 0;
    std::int32_t stage_index = 0;
    static StageRunStats& Get();
};

#pragma once
// The headless bot, road-aware: it reads what stands on the laid tiles and steers by
// pressing the same keys a player would (Left/Right, Space for a missile, Escape to
// close the tutorial). It keeps out of lanes a car will block by the time it gets
// there, leans toward coins and good items, away from debuffs, and fires a missile
// when a car blocks its lane and no free lane can be reached.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

class RunState;
class StageGenerator;

class StageAutopilot {
  public:
    StageAutopilot(engine::Ref<StageGenerator> gen, engine::Ref<RunState> run) : m_gen(gen), m_run(run) {}
    void Fill(engine::InputCommand& cmd);

    // Installs a bot for this scene's generator when the run has the autopilot on.
    static void InstallFor(StageGenerator& gen);

    std::int32_t m_targetLane = -1;

  private:
    engine::Ref<StageGenerator> m_gen;
    engine::Ref<RunState> m_run;
    int m_missileCooldown = 0;
};

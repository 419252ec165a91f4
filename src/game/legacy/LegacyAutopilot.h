#pragma once
// The bot of headless runs of the old lane game. It reads where the runner and the robots
// are and acts only by pressing the keys a player has: Enter on the title, Left/Right to
// slip into an open lane, Space to hop a robot it cannot get round.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

class RovovoController;
class RunnerCourse;

class LegacyAutopilot {
public:
    static constexpr int kTitleWaitTicks = 45;  // long enough to see the title
    static constexpr float kLookAhead = 9.0f;

    // On the title (no runner): press Enter once after the wait.
    LegacyAutopilot() = default;
    LegacyAutopilot(engine::Ref<RovovoController> runner, engine::Ref<RunnerCourse> course)
        : m_runner(runner), m_course(course) {}

    void Fill(engine::InputCommand& cmd);

    // Installs a bot for the scene being built when the run has the autopilot on.
    static void InstallForTitle();
    static void InstallForRun(RovovoController& runner, RunnerCourse& course);

    // Distance from z to the nearest robot in `lane` that is not yet passed; a large number
    // when there is none.
    float ClearAhead(int lane, float z) const;

private:
    void Steer(engine::InputCommand& cmd);

    engine::Ref<RovovoController> m_runner;
    engine::Ref<RunnerCourse> m_course;
    int m_ticks = 0;
};

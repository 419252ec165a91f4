#pragma once
// Scene tests move the world on by whole ticks, as the game loop does: one input command, then
// one frame. The fixtures of every scene suite share these.
#include "engine/core/World.h"
#include "engine/input/Autopilot.h"
#include "engine/input/Input.h"

struct FrameSteps {
    // `n` frames with no key held.
    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::Submit({});
            engine::World::Get().Tick();
        }
    }
    // One frame in which `k` goes down.
    static void Press(engine::Key k) {
        engine::InputCommand cmd;
        cmd.Press(k);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    // One frame with the command the autopilot gives (none while it is off).
    static void BotTick() {
        engine::InputCommand cmd;
        engine::Autopilot::Apply(cmd);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
};

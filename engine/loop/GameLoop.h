#pragma once
// The main loop. The game always advances in ticks of exactly 1/60 s (World::Tick), so a run
// with a seed and an input script repeats exactly, whatever the machine:
//   headless  ticks back to back as fast as the CPU allows;
//   windowed  adds the real time since the last displayed frame (clamped) to an accumulator
//             and runs the whole ticks in it, at most maxTicksPerFrame of them; the rest is
//             dropped, so a stall never causes a catch-up burst. Then it draws once.
// Each tick: devices' command (+ script, + autopilot) -> Input::Submit -> World::Tick.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/platform/Platform.h"

namespace engine {

struct LoopOptions {
    std::int64_t maxFrames = -1;  // < 0: until quit, window closed or the script's quit
    InputScript* script = nullptr;
    bool autopilot = false;
    // Each saves the first displayed frame at or after its tick (one run may take several).
    struct Screenshot {
        std::int64_t frame = 0;
        std::string path;
    };
    std::vector<Screenshot> screenshots;
    int maxTicksPerFrame = 4;
    double maxFrameSeconds = 0.25;  // real time beyond this per displayed frame is ignored
};

struct LoopResult {
    std::int64_t frames = 0;
    int screenshotsSaved = 0;
};

LoopResult RunGameLoop(Platform& platform, const LoopOptions& options);

// How many ticks a displayed frame runs, given the accumulator (seconds, updated in place).
// Exposed for tests: the windowed loop's pacing without a clock.
int TicksForFrame(double& accumulator, double realDelta, const LoopOptions& options);

}  // namespace engine

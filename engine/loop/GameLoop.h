#pragma once
// The main loop. The game always advances in ticks of exactly 1/60 s (World::Tick), so a run
// with a seed and an input script repeats exactly, whatever the machine:
//   headless  ticks back to back as fast as the CPU allows;
//   windowed  adds the real time since the last displayed frame (clamped) to an accumulator
//             and runs the whole ticks in it, at most maxTicksPerFrame of them; the rest is
//             dropped, so a stall never causes a catch-up burst. Then it draws once.
//   timedemo  windowed, one tick per displayed frame, back to back: how fast the machine
//             draws the game (no cap, no vsync wanted from the platform, no tick dropped).
// A screenshot is taken of the frame that shows exactly its tick: the ticks of a displayed
// frame stop there, and the time the write takes is not made up afterwards.
// Each tick: devices' command (+ script, + autopilot) -> Input::Submit -> World::Tick.
// However the loop ends, the world hears OnApplicationQuit before the loop returns.
#include <cstdint>
#include <functional>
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
    bool timedemo = false;
    // Sees each tick's command last, after script and autopilot, and may rewrite it: what a
    // recorder keeps and a replay feeds. `frame` is the tick about to run (1-based).
    std::function<void(std::int64_t frame, InputCommand& cmd)> tickInput;
    // Windowed: asked once per displayed frame with what the devices gave; game time then runs
    // that many times as fast as real time, and 0 holds it (a replay's speed and pause).
    std::function<double(const InputCommand& devices)> pace;
    int maxTicksPerFrame = 4;
    double maxFrameSeconds = 0.25;  // real time beyond this per displayed frame is ignored
};

struct LoopResult {
    std::int64_t frames = 0;
    int screenshotsSaved = 0;
    // Timedemo: real seconds of each displayed frame, present to present.
    std::vector<double> frameSeconds;
};

// Timedemo figures of a run: median frames per second, median and 99th percentile frame time.
struct FrameStats {
    double fpsMedian = 0.0;
    double msP50 = 0.0;
    double msP99 = 0.0;
};
FrameStats SummariseFrames(std::vector<double> frameSeconds);

LoopResult RunGameLoop(Platform& platform, const LoopOptions& options);

// The same loop one step at a time, for hosts that own the frame clock themselves (a browser
// calls back once per displayed frame and must never be blocked). RunGameLoop is this in a
// while loop. The platform, the options and the script must outlive it.
class LoopRunner {
  public:
    LoopRunner(Platform& platform, const LoopOptions& options);
    // Windowed: one displayed frame. Headless: up to `maxTicks` ticks back to back.
    // False once the run is over (nothing more is done then).
    bool Step(std::int64_t maxTicks = INT64_MAX);
    // The last windowed step ran no tick (real time had not reached the next one yet).
    bool idle() const { return m_idle; }
    const LoopResult& result() const { return m_result; }

  private:
    bool Continues();
    int PacedTicks(const InputCommand& devices, double realDelta);

    Platform& m_platform;
    const LoopOptions& m_options;
    std::vector<LoopOptions::Screenshot> m_shots;
    std::size_t m_nextShot = 0;
    LoopResult m_result;
    double m_accumulator = 0, m_last = 0;
    InputCommand m_pending;
    bool m_idle = false;
    bool m_quitSent = false;
};

// How many ticks a displayed frame runs, given the accumulator (seconds, updated in place).
// Exposed for tests: the windowed loop's pacing without a clock.
int TicksForFrame(double& accumulator, double realDelta, const LoopOptions& options);

}  // namespace engine

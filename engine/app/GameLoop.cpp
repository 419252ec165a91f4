/*
 * Runs the game in fixed ticks of simulated time. A headless run does one tick per pass and never
 * looks at the clock; a windowed run turns measured real time into zero or more ticks per
 * displayed frame, then draws once. In both, device input passes through the script, then the
 * autopilot, before it is submitted and the world ticks. The frame count in the result counts
 * ticks, not drawn frames.
 */
#include "engine/app/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Autopilot.h"

namespace engine {

namespace {
constexpr double kTick = 1.0 / 60.0;

// The tick's command: held state from the devices, edges kept until a tick has seen them.
void RunTick(const InputCommand& devices, const LoopOptions& o) {
    // A copy, so what the script and autopilot change lasts for this tick only and does not leak
    // into the caller's pending input.
    InputCommand cmd = devices;
    const std::int64_t frame = Time::frameCount() + 1;
    if (o.script) o.script->Apply(frame, cmd);
    if (o.autopilot) Autopilot::Apply(cmd);
    Input::Submit(cmd);
    World::Get().Tick(Time::kTickSeconds);
}

// A negative maxFrames means no limit, while 0 stops before the first tick.
bool ShouldStop(Platform& platform, const LoopOptions& o, std::int64_t frames) {
    if (o.maxFrames >= 0 && frames >= o.maxFrames) return true;
    if (o.script && o.script->quitFrame() && frames >= *o.script->quitFrame()) return true;
    return Application::IsQuitRequested() || platform.windowClosed();
}

// Compares with "at least" because several ticks can pass between two drawn frames: with
// screenshotFrame 100 the count may go from 99 to 102.
void MaybeScreenshot(Platform& platform, const LoopOptions& o, std::int64_t frames, LoopResult& r) {
    if (r.screenshotTaken || o.screenshotFrame < 0 || frames < o.screenshotFrame) return;
    r.screenshotTaken = platform.SaveScreenshot(o.screenshotPath);
    if (!r.screenshotTaken) {
        std::fprintf(stderr, "screenshot: could not save %s%s\n", o.screenshotPath.c_str(),
                     platform.isHeadless() ? " (headless runs draw nothing)" : "");
    }
    // Tried once either way; a failing disk must not retry every frame.
    r.screenshotTaken = true;
}
}  // namespace

// Whole ticks are taken out and the remainder carried over. With 1/60 s stored and 0.040 s
// elapsed, the sum is 0.0567 s: 3 ticks, and about 0.0067 s stays for the next call, provided the
// limits in the options allow it.
int TicksForFrame(double& accumulator, double realDelta, const LoopOptions& o) {
    accumulator += std::clamp(realDelta, 0.0, o.maxFrameSeconds);
    // The tiny addition stops rounding from losing a tick when the sum falls just short of a whole
    // one; the max below then keeps the remainder from going negative.
    int ticks = static_cast<int>((accumulator + 1e-9) / kTick);
    if (ticks > o.maxTicksPerFrame) {
        ticks = o.maxTicksPerFrame;
        // The backlog is dropped, so after a long stall the game slows down instead of chasing
        // lost time.
        accumulator = 0.0;
    } else {
        accumulator = std::max(0.0, accumulator - ticks * kTick);
    }
    return ticks;
}

LoopResult RunGameLoop(Platform& platform, const LoopOptions& o) {
    LoopResult r;
    if (platform.isHeadless()) {
        while (!ShouldStop(platform, o, r.frames)) {
            InputCommand devices;
            platform.PumpEvents(devices);
            RunTick(devices, o);
            ++r.frames;
            if (o.screenshotFrame >= 0 && r.frames >= o.screenshotFrame && !r.screenshotTaken) {
                platform.RenderFrame();
                MaybeScreenshot(platform, o, r.frames, r);
            }
        }
        return r;
    }

    double accumulator = kTick;  // the first displayed frame runs one tick at once
    double last = platform.NowSeconds();
    // Outlives a displayed frame, so a press that arrives when no tick is due still reaches the
    // next tick.
    InputCommand pending;
    while (!ShouldStop(platform, o, r.frames)) {
        InputCommand now;
        platform.PumpEvents(now);
        pending.keysDown = now.keysDown;
        pending.keysPressed |= now.keysPressed;
        pending.pointerX = now.pointerX;
        pending.pointerY = now.pointerY;
        pending.pointerDown = now.pointerDown;
        pending.pointerPressed = pending.pointerPressed || now.pointerPressed;
        pending.pointerReleased = pending.pointerReleased || now.pointerReleased;

        const double t = platform.NowSeconds();
        const int ticks = TicksForFrame(accumulator, t - last, o);
        last = t;
        // Checked between ticks too, so a quit or frame limit takes effect in the middle of a
        // batch.
        for (int i = 0; i < ticks && !ShouldStop(platform, o, r.frames); ++i) {
            RunTick(pending, o);
            ++r.frames;
            // Later ticks of the same displayed frame see the keys held, not pressed again.
            pending.keysPressed = 0;
            pending.pointerPressed = pending.pointerReleased = false;
        }
        if (ticks > 0) {
            platform.RenderFrame();
            MaybeScreenshot(platform, o, r.frames, r);
        } else {
            // No tick is due yet; a short sleep keeps the loop from spinning a processor core.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return r;
}

}  // namespace engine

#include "engine/loop/GameLoop.h"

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
    InputCommand cmd = devices;
    const std::int64_t frame = Time::frameCount() + 1;
    if (o.script) o.script->Apply(frame, cmd);
    if (o.autopilot) Autopilot::Apply(cmd);
    Input::Submit(cmd);
    World::Get().Tick(Time::kTickSeconds);
}

bool ShouldStop(Platform& platform, const LoopOptions& o, std::int64_t frames) {
    if (o.maxFrames >= 0 && frames >= o.maxFrames) return true;
    if (o.script && o.script->quitFrame() && frames >= *o.script->quitFrame()) return true;
    return Application::IsQuitRequested() || platform.windowClosed();
}

// Takes every screenshot that is due; each is tried once, so a failing disk is not retried
// every frame. `next` is the first not yet due (the list is sorted by frame).
void TakeDueScreenshots(Platform& platform, const std::vector<LoopOptions::Screenshot>& shots, std::size_t& next,
                        std::int64_t frames, LoopResult& r) {
    bool rendered = !platform.isHeadless();  // the windowed loop has just drawn this frame
    for (; next < shots.size() && shots[next].frame <= frames; ++next) {
        if (!rendered) {
            platform.RenderFrame();
            rendered = true;
        }
        if (platform.SaveScreenshot(shots[next].path)) {
            ++r.screenshotsSaved;
        } else {
            std::fprintf(stderr, "screenshot: could not save %s%s\n", shots[next].path.c_str(),
                         platform.isHeadless() ? " (headless runs draw nothing)" : "");
        }
    }
}
}  // namespace

int TicksForFrame(double& accumulator, double realDelta, const LoopOptions& o) {
    accumulator += std::clamp(realDelta, 0.0, o.maxFrameSeconds);
    int ticks = static_cast<int>((accumulator + 1e-9) / kTick);
    if (ticks > o.maxTicksPerFrame) {
        ticks = o.maxTicksPerFrame;
        accumulator = 0.0;
    } else {
        accumulator = std::max(0.0, accumulator - ticks * kTick);
    }
    return ticks;
}

LoopResult RunGameLoop(Platform& platform, const LoopOptions& o) {
    LoopResult r;
    std::vector<LoopOptions::Screenshot> shots = o.screenshots;
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    std::size_t nextShot = 0;
    if (platform.isHeadless()) {
        while (!ShouldStop(platform, o, r.frames)) {
            InputCommand devices;
            platform.PumpEvents(devices);
            RunTick(devices, o);
            ++r.frames;
            TakeDueScreenshots(platform, shots, nextShot, r.frames, r);
        }
        return r;
    }

    double accumulator = kTick;  // the first displayed frame runs one tick at once
    double last = platform.NowSeconds();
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
        for (int i = 0; i < ticks && !ShouldStop(platform, o, r.frames); ++i) {
            RunTick(pending, o);
            ++r.frames;
            // Later ticks of the same displayed frame see the keys held, not pressed again.
            pending.keysPressed = 0;
            pending.pointerPressed = pending.pointerReleased = false;
        }
        if (ticks > 0) {
            platform.RenderFrame();
            TakeDueScreenshots(platform, shots, nextShot, r.frames, r);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return r;
}

}  // namespace engine

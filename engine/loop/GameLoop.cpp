#include "engine/loop/GameLoop.h"

#include <algorithm>
#include <cstdint>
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

LoopRunner::LoopRunner(Platform& platform, const LoopOptions& o) : m_platform(platform), m_options(o), m_shots(o.screenshots) {
    std::stable_sort(m_shots.begin(), m_shots.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    m_accumulator = kTick;  // the first displayed frame runs one tick at once
    m_last = platform.NowSeconds();
}

bool LoopRunner::Step(std::int64_t maxTicks) {
    const LoopOptions& o = m_options;
    Platform& platform = m_platform;
    LoopResult& r = m_result;
    if (!Continues()) return false;
    if (platform.isHeadless()) {
        for (std::int64_t n = 0; n < maxTicks && !ShouldStop(platform, o, r.frames); ++n) {
            InputCommand devices;
            platform.PumpEvents(devices);
            RunTick(devices, o);
            ++r.frames;
            TakeDueScreenshots(platform, m_shots, m_nextShot, r.frames, r);
        }
        return Continues();
    }

    InputCommand now;
    platform.PumpEvents(now);
    m_pending.keysDown = now.keysDown;
    m_pending.keysPressed |= now.keysPressed;
    m_pending.pointerX = now.pointerX;
    m_pending.pointerY = now.pointerY;
    m_pending.pointerDown = now.pointerDown;
    m_pending.pointerPressed = m_pending.pointerPressed || now.pointerPressed;
    m_pending.pointerReleased = m_pending.pointerReleased || now.pointerReleased;

    const double t = platform.NowSeconds();
    const int ticks = TicksForFrame(m_accumulator, t - m_last, o);
    m_last = t;
    for (int i = 0; i < ticks && !ShouldStop(platform, o, r.frames); ++i) {
        RunTick(m_pending, o);
        ++r.frames;
        // Later ticks of the same displayed frame see the keys held, not pressed again.
        m_pending.keysPressed = 0;
        m_pending.pointerPressed = m_pending.pointerReleased = false;
    }
    m_idle = ticks == 0;
    if (ticks > 0) {
        platform.RenderFrame();
        TakeDueScreenshots(platform, m_shots, m_nextShot, r.frames, r);
    }
    return Continues();
}

bool LoopRunner::Continues() {
    if (!ShouldStop(m_platform, m_options, m_result.frames)) return true;
    // Behaviours hear once that the run is over, whichever way it ended.
    if (!m_quitSent) World::Get().BroadcastApplicationQuit();
    m_quitSent = true;
    return false;
}

LoopResult RunGameLoop(Platform& platform, const LoopOptions& o) {
    LoopRunner runner(platform, o);
    while (runner.Step()) {
        if (runner.idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return runner.result();
}

}  // namespace engine

#include "engine/loop/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/StartupTimes.h"
#include "engine/core/Log.h"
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
    if (o.tickInput) o.tickInput(frame, cmd);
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
            log::Warning("screenshot: could not save %s%s", shots[next].path.c_str(),
                         platform.isHeadless() ? " (headless runs draw nothing)" : "");
        }
    }
}
bool ShotDue(const std::vector<LoopOptions::Screenshot>& shots, std::size_t next, std::int64_t frames) {
    return next < shots.size() && shots[next].frame <= frames;
}

LoopResult RunTimedemo(Platform& platform, const LoopOptions& o, const std::vector<LoopOptions::Screenshot>& shots) {
    LoopResult r;
    std::size_t nextShot = 0;
    if (o.maxFrames > 0) r.frameSeconds.reserve(static_cast<std::size_t>(o.maxFrames));
    double last = platform.NowSeconds();
    while (!ShouldStop(platform, o, r.frames)) {
        InputCommand devices;
        platform.PumpEvents(devices);
        RunTick(devices, o);
        ++r.frames;
        platform.RenderFrame();
        startup::Mark("first_frame");
        const bool shot = ShotDue(shots, nextShot, r.frames);
        if (shot) TakeDueScreenshots(platform, shots, nextShot, r.frames, r);
        const double now = platform.NowSeconds();
        // A frame that wrote a screenshot measures the disk, not the drawing.
        if (!shot) r.frameSeconds.push_back(now - last);
        last = now;
    }
    return r;
}

}  // namespace

FrameStats SummariseFrames(std::vector<double> s) {
    FrameStats f;
    if (s.empty()) return f;
    std::sort(s.begin(), s.end());
    // Nearest rank: the smallest value with at least p of the frames at or below it.
    auto rank = [&s](double p) {
        const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(s.size())));
        return s[std::clamp<std::size_t>(k, 1, s.size()) - 1];
    };
    f.msP50 = rank(0.5) * 1000.0;
    f.msP99 = rank(0.99) * 1000.0;
    f.fpsMedian = f.msP50 > 0.0 ? 1000.0 / f.msP50 : 0.0;
    return f;
}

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

LoopRunner::LoopRunner(Platform& platform, const LoopOptions& o)
    : m_platform(platform), m_options(o), m_shots(o.screenshots) {
    std::stable_sort(m_shots.begin(), m_shots.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    m_accumulator = kTick;  // the first displayed frame runs one tick at once
    m_last = platform.NowSeconds();
}

bool LoopRunner::Continues() {
    if (!ShouldStop(m_platform, m_options, m_result.frames)) return true;
    // Behaviours hear once that the run is over, whichever step ended it.
    if (!m_quitSent) World::Get().BroadcastApplicationQuit();
    m_quitSent = true;
    return false;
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
    const int ticks = PacedTicks(now, t - m_last);
    m_last = t;
    int ran = 0;
    for (; ran < ticks && !ShouldStop(platform, o, r.frames); ++ran) {
        RunTick(m_pending, o);
        ++r.frames;
        // Later ticks of the same displayed frame see the keys held, not pressed again.
        m_pending.keysPressed = 0;
        m_pending.pointerPressed = m_pending.pointerReleased = false;
        if (ShotDue(m_shots, m_nextShot, r.frames)) {
            ++ran;
            break;
        }
    }
    m_idle = ran == 0;
    if (ran > 0) {
        platform.RenderFrame();
        startup::Mark("first_frame");
        if (ShotDue(m_shots, m_nextShot, r.frames)) {
            TakeDueScreenshots(platform, m_shots, m_nextShot, r.frames, r);
            // The write is no game time: neither the rest of this frame's ticks nor the
            // seconds it took are run later (that would skip the next shot's tick).
            m_accumulator = 0.0;
            m_last = platform.NowSeconds();
        }
    }
    return Continues();
}

int LoopRunner::PacedTicks(const InputCommand& devices, double realDelta) {
    const double speed = m_options.pace ? std::max(0.0, m_options.pace(devices)) : 1.0;
    if (speed == 1.0) return TicksForFrame(m_accumulator, realDelta, m_options);
    if (speed == 0.0) {
        m_accumulator = 0.0;
        return 0;
    }
    // A faster replay may run proportionally more ticks per displayed frame.
    LoopOptions paced;
    paced.maxTicksPerFrame = static_cast<int>(std::ceil(m_options.maxTicksPerFrame * speed));
    paced.maxFrameSeconds = m_options.maxFrameSeconds * speed;
    return TicksForFrame(m_accumulator, realDelta * speed, paced);
}

LoopResult RunGameLoop(Platform& platform, const LoopOptions& o) {
    if (o.timedemo && !platform.isHeadless()) {
        std::vector<LoopOptions::Screenshot> shots = o.screenshots;
        std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
        return RunTimedemo(platform, o, shots);
    }
    LoopRunner runner(platform, o);
    while (runner.Step()) {
        if (runner.idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return runner.result();
}

}  // namespace engine

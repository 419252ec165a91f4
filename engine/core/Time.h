#pragma once
// Game time. Every frame is one tick of 1/60 s of unscaled time (headless and windowed
// alike), so deltaTime() is 1/60 x timeScale() and a seeded, scripted run repeats exactly.
// "Real" time (unscaledDeltaTime, realtimeSinceStartup) is the sum of the ticks' unscaled
// deltas rather than the wall clock, for the same reason: it keeps running while timeScale
// is 0, but two runs of the same input agree on it to the bit.
#include <cstdint>

namespace engine {

class Time {
  public:
    static constexpr float kTickSeconds = 1.0f / 60.0f;

    static float deltaTime() { return deltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return static_cast<float>(realtime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static float timeScale() { return timeScale_; }
    // Negative scales are taken as 0 (time never runs backwards).
    static void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    // The player's game speed (a slow mode): a second factor on scaled time that the game's
    // own time-scale changes (the death slow-motion) never touch, so they stay relative to
    // it. Interface animation reads interfaceDeltaTime(), which leaves it out. Clamped to
    // (0, 1]; the tick itself stays 1/60 s, so runs at any speed stay repeatable.
    static float gameSpeed() { return gameSpeed_; }
    static void SetGameSpeed(float speed) { gameSpeed_ = speed > 0.0f && speed < 1.0f ? speed : 1.0f; }
    static float interfaceDeltaTime() { return unscaledDeltaTime_ * timeScale_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step) {
        if (step > 0.0f) fixedDeltaTime_ = step;
    }
    // During FixedUpdate and the physics step, deltaTime() reads the fixed step as well.
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Frames begun so far (1 during the first frame).
    static std::int64_t frameCount() { return frameCount_; }
    // Cap on fixed steps in one frame; accumulated time beyond it is dropped, so a huge
    // time scale cannot snowball into ever longer frames.
    static int maximumFixedStepsPerFrame() { return maxFixedSteps_; }
    static void SetMaximumFixedStepsPerFrame(int n) { maxFixedSteps_ = n < 1 ? 1 : n; }

    // Double-precision clocks for the scheduler (coroutines, Invoke, delayed Destroy).
    static double timeAsDouble() { return time_; }
    static double realtimeAsDouble() { return realtime_; }

    // Driven by the World: begins a frame of `unscaledDelta` seconds and returns how many
    // fixed steps it runs.
    static int BeginFrame(float unscaledDelta);
    static void EnterFixedStep();
    static void LeaveFixedStep();
    static void Reset();

  private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float frameDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline double fixedAccumulator_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float gameSpeed_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline int maxFixedSteps_ = 8;
    static inline bool inFixedStep_ = false;
    static inline std::int64_t frameCount_ = 0;
};

}  // namespace engine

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

    static float deltaTime() { return m_deltaTime; }
    static float time() { return static_cast<float>(m_time); }
    static float unscaledDeltaTime() { return m_unscaledDeltaTime; }
    static float unscaledTime() { return static_cast<float>(m_realtime); }
    static float realtimeSinceStartup() { return static_cast<float>(m_realtime); }
    static float timeScale() { return m_timeScale; }
    // Negative scales are taken as 0 (time never runs backwards).
    static void SetTimeScale(float scale) { m_timeScale = scale > 0.0f ? scale : 0.0f; }
    // The player's game speed (a slow mode): a second factor on scaled time that the game's
    // own time-scale changes (the death slow-motion) never touch, so they stay relative to
    // it. Interface animation reads interfaceDeltaTime(), which leaves it out. Clamped to
    // (0, 1]; the tick itself stays 1/60 s, so runs at any speed stay repeatable.
    static float gameSpeed() { return m_gameSpeed; }
    static void SetGameSpeed(float speed) { m_gameSpeed = speed > 0.0f && speed < 1.0f ? speed : 1.0f; }
    static float interfaceDeltaTime() { return m_unscaledDeltaTime * m_timeScale; }
    static float fixedDeltaTime() { return m_fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) {
        if (step > 0.0f) m_fixedDeltaTime = step;
    }
    // During FixedUpdate and the physics step, deltaTime() reads the fixed step as well.
    static bool inFixedTimeStep() { return m_inFixedStep; }
    // Frames begun so far (1 during the first frame).
    static std::int64_t frameCount() { return m_frameCount; }
    // Cap on fixed steps in one frame; accumulated time beyond it is dropped, so a huge
    // time scale cannot snowball into ever longer frames.
    static int maximumFixedStepsPerFrame() { return m_maxFixedSteps; }
    static void SetMaximumFixedStepsPerFrame(int n) { m_maxFixedSteps = n < 1 ? 1 : n; }

    // Double-precision clocks for the scheduler (coroutines, Invoke, delayed Destroy).
    static double timeAsDouble() { return m_time; }
    static double realtimeAsDouble() { return m_realtime; }

    // Driven by the World: begins a frame of `unscaledDelta` seconds and returns how many
    // fixed steps it runs.
    static int BeginFrame(float unscaledDelta);
    static void EnterFixedStep();
    static void LeaveFixedStep();
    static void Reset();

  private:
    static inline float m_deltaTime = 0.0f;
    static inline float m_unscaledDeltaTime = 0.0f;
    static inline float m_frameDeltaTime = 0.0f;
    static inline double m_time = 0.0;
    static inline double m_realtime = 0.0;
    static inline double m_fixedAccumulator = 0.0;
    static inline float m_timeScale = 1.0f;
    static inline float m_gameSpeed = 1.0f;
    static inline float m_fixedDeltaTime = 0.02f;
    static inline int m_maxFixedSteps = 8;
    static inline bool m_inFixedStep = false;
    static inline std::int64_t m_frameCount = 0;
};

}  // namespace engine

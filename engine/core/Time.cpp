#include "engine/core/Time.h"

namespace engine {

int Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    ++m_frameCount;
    m_unscaledDeltaTime = unscaledDelta;
    m_deltaTime = unscaledDelta * m_timeScale * m_gameSpeed;
    m_frameDeltaTime = m_deltaTime;
    m_time += static_cast<double>(m_deltaTime);
    m_realtime += static_cast<double>(unscaledDelta);

    // Scaled time feeds the fixed step, so timeScale 0 runs none at all.
    m_fixedAccumulator += static_cast<double>(m_deltaTime);
    const double step = static_cast<double>(m_fixedDeltaTime);
    // A hair of tolerance: 1/60-s frames must meet a 0.02-s step exactly every 6 frames.
    constexpr double kEps = 1e-9;
    int steps = 0;
    while (m_fixedAccumulator + kEps >= step && steps < m_maxFixedSteps) {
        m_fixedAccumulator -= step;
        ++steps;
    }
    if (m_fixedAccumulator + kEps >= step) m_fixedAccumulator = 0.0;  // over the cap: drop the backlog
    if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;
    return steps;
}

void Time::EnterFixedStep() {
    m_inFixedStep = true;
    m_deltaTime = m_fixedDeltaTime;
}

void Time::LeaveFixedStep() {
    m_inFixedStep = false;
    m_deltaTime = m_frameDeltaTime;
}

void Time::Reset() {
    m_deltaTime = m_unscaledDeltaTime = m_frameDeltaTime = 0.0f;
    m_time = m_realtime = m_fixedAccumulator = 0.0;
    m_timeScale = 1.0f;
    m_gameSpeed = 1.0f;
    m_fixedDeltaTime = 0.02f;
    m_maxFixedSteps = 8;
    m_inFixedStep = false;
    m_frameCount = 0;
}

}  // namespace engine

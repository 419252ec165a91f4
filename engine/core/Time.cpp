#include "engine/core/Time.h"

namespace engine {

int Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_ * gameSpeed_;
    frameDeltaTime_ = deltaTime_;
    time_ += static_cast<double>(deltaTime_);
    realtime_ += static_cast<double>(unscaledDelta);

    // Scaled time feeds the fixed step, so timeScale 0 runs none at all.
    fixedAccumulator_ += static_cast<double>(deltaTime_);
    const double step = static_cast<double>(fixedDeltaTime_);
    // A hair of tolerance: 1/60-s frames must meet a 0.02-s step exactly every 6 frames.
    constexpr double kEps = 1e-9;
    int steps = 0;
    while (fixedAccumulator_ + kEps >= step && steps < maxFixedSteps_) {
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (fixedAccumulator_ + kEps >= step) fixedAccumulator_ = 0.0;  // over the cap: drop the backlog
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    return steps;
}

void Time::EnterFixedStep() {
    inFixedStep_ = true;
    deltaTime_ = fixedDeltaTime_;
}

void Time::LeaveFixedStep() {
    inFixedStep_ = false;
    deltaTime_ = frameDeltaTime_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = frameDeltaTime_ = 0.0f;
    time_ = realtime_ = fixedAccumulator_ = 0.0;
    timeScale_ = 1.0f;
    gameSpeed_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    maxFixedSteps_ = 8;
    inFixedStep_ = false;
    frameCount_ = 0;
}

}  // namespace engine

/*
 * Advances a 0 to 1 factor each Update and places the transform by the eased factor. The stored
 * factor stays linear in time; easing affects only the position, so changing the curve never
 * alters the duration.
 */
#include "engine/ui/TweenPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

float TweenPosition::eased(float t) const {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        // The halves meet at t = 0.5, where both give 0.5.
        case Ease::EaseInOut: return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1.0f - t) * (1.0f - t);
    }
    return t;
}

void TweenPosition::Sample(float f) {
    m_factor = std::clamp(f, 0.0f, 1.0f);
    const float e = eased(m_factor);
    transform()->SetLocalPosition(from + (to - from) * e);
}

void TweenPosition::ResetToBeginning() {
    m_started = true;
    m_delayLeft = delay;
    // Reads the direction as it is now, so a reverse replay needs PlayReverse called first.
    Sample(m_direction > 0 ? 0.0f : 1.0f);
}

void TweenPosition::PlayForward() {
    m_direction = 1.0f;
    SetEnabled(true);
}

void TweenPosition::PlayReverse() {
    m_direction = -1.0f;
    SetEnabled(true);
}

void TweenPosition::Update() {
    if (!m_started) {
        m_started = true;
        m_delayLeft = delay;
    }
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (m_delayLeft > 0.0f) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0.0f) return;
        // Time left over from the delay goes into the movement: 0.1 s of delay and a 0.25 s frame
        // leave 0.15 s.
        dt = -m_delayLeft;
        m_delayLeft = 0.0f;
    }
    float f = m_factor + m_direction * (duration > 0.0f ? dt / duration : 1.0f);
    bool finished = false;
    switch (style) {
        case Style::Once:
            finished = f >= 1.0f || f <= 0.0f;
            break;
        case Style::Loop:
            f -= std::floor(f);
            break;
        case Style::PingPong:
            // Reflects the overshoot: 1.25 becomes 0.75, moving backwards.
            if (f > 1.0f) f = 2.0f - f, m_direction = -m_direction;
            if (f < 0.0f) f = -f, m_direction = -m_direction;
            break;
    }
    Sample(f);
    if (finished) {
        // Disabled before the event, so a listener can start a replay without it being switched
        // off again.
        SetEnabled(false);
        onFinished.Invoke();
    }
}

}  // namespace engine

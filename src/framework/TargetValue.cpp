/*
 * Moves the value by speed times frame time in its recorded direction, clamped at the target.
 */
#include "framework/TargetValue.h"

#include "engine/core/Time.h"

void TargetValue::Update() { Step(engine::Time::deltaTime()); }

void TargetValue::Step(float deltaTime) {
    if (m_targetValue == m_value) return;
    const float step = m_fSpeed * deltaTime;
    // If SetValue jumped past the target, the next step lands on it.
    if (m_movePlus) {
        const float candidate = m_value + step;
        m_value = m_targetValue < candidate ? m_targetValue : candidate;
    } else {
        const float candidate = m_value - step;
        m_value = m_targetValue > candidate ? m_targetValue : candidate;
    }
}

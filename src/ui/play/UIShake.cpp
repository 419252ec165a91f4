#include "ui/play/UIShake.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "framework/AccessSettings.h"

void UIShake::Play() {
    if (AccessSettings::Current().reducedMotion || duration <= 0.0f) return;
    // A shake started over a running one keeps the first rest position, not a swung one.
    if (!isShaking()) m_restX = transform()->localPosition().x;
    m_left = duration;
}

void UIShake::Update() {
    if (!isShaking()) return;
    m_left -= engine::Time::unscaledDeltaTime();
    if (m_left <= 0.0f) return Stop();
    const float elapsed = duration - m_left;
    const float fade = m_left / duration;
    Place(amplitude * fade * std::sin(2.0f * std::numbers::pi_v<float> * frequency * elapsed));
}

void UIShake::OnDisable() {
    if (isShaking()) Stop();
}

void UIShake::Stop() {
    m_left = 0.0f;
    Place(0.0f);
}

void UIShake::Place(float offset) {
    m_offset = offset;
    engine::Vector3 p = transform()->localPosition();
    p.x = m_restX + offset;
    transform()->SetLocalPosition(p);
}

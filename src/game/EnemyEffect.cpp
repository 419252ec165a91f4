/*
 * Grows a flash over its lifetime and then hides it, starting afresh on each enable, and spins
 * objects at a steady rate.
 */
#include "game/EnemyEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/FlashBudget.h"

void EnemyEffect::OnEnable() {
    m_age = 0.0f;
    m_size = FlashBudget::Admit();
    transform()->SetLocalScale(engine::Vector3::one() * m_size);
}

void EnemyEffect::Update() {
    m_age += engine::Time::deltaTime();
    // Leaving here keeps the age fraction below 1 and avoids dividing by a zero lifetime.
    if (m_age >= lifetime) {
        gameObject()->SetActive(false);
        return;
    }
    const float s = m_size * (1.0f + (grow - 1.0f) * (m_age / lifetime));
    transform()->SetLocalScale(engine::Vector3(s, s, s));
}

void EnemySpin::Update() {
    transform()->Rotate(engine::Vector3(0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

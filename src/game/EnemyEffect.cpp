#include "game/EnemyEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void EnemyEffect::OnEnable() {
    m_age = 0.0f;
    transform()->SetLocalScale(engine::Vector3::one());
}

void EnemyEffect::Update() {
    m_age += engine::Time::deltaTime();
    if (m_age >= lifetime) {
        gameObject()->SetActive(false);
        return;
    }
    const float s = 1.0f + (grow - 1.0f) * (m_age / lifetime);
    transform()->SetLocalScale(engine::Vector3(s, s, s));
}

void EnemySpin::Update() {
    transform()->Rotate(engine::Vector3(0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

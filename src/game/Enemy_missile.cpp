/*
 * Drives a missile by rigidbody velocity, steers it at a target and, on touching an enemy car,
 * recycles both. Aim and OnDisable keep the count on the aimed enemy balanced: what one Aim adds,
 * the next Aim or a disable takes away. CarMissile needs no rigidbody: it moves its own transform
 * along a direction fixed when SetSpeed is called.
 */
#include "game/Enemy_missile.h"

#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/CarLogic.h"
#include "game/Enemy.h"
#include "game/RunState.h"
#include "game/RunStats.h"
#include "game/StageSound.h"

void Enemy_missile::Aim(engine::Transform* _target) {
    // The old enemy is released first, so aiming again at the same one leaves its count unchanged.
    if (m_aimed) *m_aimed->m_missilesAiming -= 1;
    target = _target;
    m_aimed = _target ? _target->GetComponent<Enemy>() : nullptr;
    if (m_aimed) *m_aimed->m_missilesAiming += 1;
}

void Enemy_missile::OnDisable() {
    // Spent or back in the pool: it aims at nothing any more.
    if (m_aimed) *m_aimed->m_missilesAiming -= 1;
    // Clearing the handle keeps a second disable from subtracting again.
    m_aimed = nullptr;
}

void Enemy_missile::Start() {
    m_time = engine::Time::time();
    StageRunStats::Get().missiles_fired += 1;
}

void Enemy_missile::FixedUpdate() {
    if (!target || !rig || engine::Pool::IsPooled(target->gameObject())) {
        engine::Pool::Get().Recycle(gameObject());
        return;
    }
    engine::Transform* t = transform();
    rig->SetVelocity(t->forward() * velocity);
    if (engine::Time::time() - m_time >= tracking) {
        const engine::Vector3 to = target->position() - t->position();
        if (to.sqrMagnitude() > 0.0f) {
            const engine::Quaternion look = engine::Quaternion::LookRotation(to);
            // With the default torque of 5, a 90 degree turn takes 18 steps.
            rig->MoveRotation(engine::Quaternion::RotateTowards(t->rotation(), look, torque));
        }
    }
}

void Enemy_missile::OnTriggerEnter(engine::Collider& other) {
    auto* hit = other.GetComponent<Enemy_Collider>();
    if (!hit || !hit->enemy || hit->enemy->kind != Enemy::car) return;
    if (gameObject()->isPendingDestroy()) return;  // already spent on another car this step
    engine::Transform* t = transform();
    if (explosion) {
        engine::GameObject* boom = engine::Pool::Get().Take(explosion, t->position(), t->rotation());
        engine::Pool::Get().Recycle(boom, 1.0f);
    }
    engine::Pool::Get().Recycle(gameObject());
    engine::Pool::Get().Recycle(hit->enemy->gameObject());
    StageRunStats::Get().cars_destroyed += 1;
    PlayStageSound("Sound/missile_bomb");
}

void CarMissile::SetSpeed(float _speed) {
    m_speed = _speed;
    if (run && run->car) m_direction = run->car->transform()->rotation() * engine::Vector3::forward();
}

void CarMissile::Update() {
    if (run && run->IsPause()) return;
    // Tested before moving, so the last step may overshoot: from 19.9 a step of 0.5 reaches 20.4,
    // and the next update destroys it.
    if (m_distance > 20.0f) {
        engine::Destroy(gameObject());
        return;
    }
    const float step = m_speed * engine::Time::deltaTime();
    m_distance += step;
    transform()->SetPosition(transform()->position() + m_direction * step);
}

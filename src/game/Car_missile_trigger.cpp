/*
 * Runs one timed missile opening. Open() refills the count, restarts the clock and forgets earlier
 * targets; trigger contacts then pass through Consider(), which spends one shot on each new enemy
 * car. Update() closes the zone when the time or the count runs out.
 */
#include "game/Car_missile_trigger.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/CarLogic.h"
#include "game/Enemy.h"

void Car_missile_trigger::Awake() {
    // Room for a full opening's targets before play, so taking them allocates nothing.
    colliderlist.reserve(static_cast<std::size_t>(std::max(maxCount, 0)));
}

void Car_missile_trigger::Open() {
    gameObject()->SetActive(true);
    m_count = maxCount;
    m_time = 0.0f;
    colliderlist.clear();
}

void Car_missile_trigger::Close() {
    gameObject()->SetActive(false);
}

void Car_missile_trigger::Update() {
    m_time += engine::Time::deltaTime();
    if (maxTime <= m_time) Close();
    if (m_count <= 0) Close();
}

// The first step of an overlap reports Enter rather than Stay; both are "inside".
void Car_missile_trigger::OnTriggerEnter(engine::Collider& other) {
    Consider(other);
}
void Car_missile_trigger::OnTriggerStay(engine::Collider& other) {
    Consider(other);
}

void Car_missile_trigger::Consider(engine::Collider& other) {
    if (!gameObject()->activeInHierarchy()) return;
    if (m_count <= 0) {
        Close();
        return;
    }
    auto* target = other.GetComponent<Enemy_Collider>();
    if (!target || !target->enemy || target->enemy->kind != Enemy::car) return;
    // Stay reports the same car again and again while it remains inside, so the list is what
    // limits it to one missile per opening.
    if (std::find(colliderlist.begin(), colliderlist.end(), engine::Ref<Enemy_Collider>(target)) !=
        colliderlist.end())
        return;
    if (!car) return;
    colliderlist.push_back(target);
    // Shots are numbered downwards: a count of 3 gives 2, 1, 0.
    car->ShootMissile(m_count - 1, target->enemy->transform());
    m_count -= 1;
}

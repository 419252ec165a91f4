/*
 * What a road object does while it waits and after its contact. The idle state pulls coins to the
 * car, then drifts, pops up or launches by action type; the death state restarts the effect on
 * entry and then plays out by kind. Both reset their timers and flags in Enter(), so a reused
 * enemy starts clean.
 */
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/CarLogic.h"
#include "game/Define.h"
#include "game/Enemy.h"
#include "game/EnemyAnim.h"
#include "game/RunState.h"
#include "game/StageSound.h"

using engine::Vector3;

namespace {
constexpr float kGoldPullRange = 10.0f;
}

void EnemyState_IDLE::Enter(MsgBase* _msg) {
    FsmState::Enter(_msg);
    m_time = 0.0f;
    m_isAction = false;
    if (m_enemy.actiontype == Enemy::RANDOM_ANI)
        m_maxTime = engine::Random::Range(Define::appear_start, Define::appear_end);
}

void EnemyState_IDLE::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = m_enemy.transform();
    RunState* run = m_enemy.run.get();
    CarLogic* car = run && run->car ? run->car.get() : nullptr;

    if (m_enemy.kind == Enemy::gold && run && run->isAddSpeed() && car) {
        const Vector3 carPos = car->transform()->position();
        const Vector3 pos = t->position();
        // The pull scales with the car's speed: at 50 units per second and a 0.02 s frame the coin
        // moves 1 unit closer. It comes before the switch, so a coin's own movement is added to
        // it.
        if (Vector3::Distance(carPos, pos) < kGoldPullRange)
            t->SetPosition(pos +
                           (carPos - pos).normalized() * (dt * car->real_speed * Define::enemy_move_speed));
    }

    switch (m_enemy.actiontype) {
        case Enemy::MOVE:
            // The drift follows world -z at 1 unit per second, wherever the car is.
            t->SetPosition(t->position() + Vector3(0, 0, -1) * (dt * Define::enemy_move_speed));
            break;
        case Enemy::RANDOM_ANI:
            if (!enemy_anim::HasAnimator(m_enemy)) break;
            // Only time spent in the resting state counts toward the wait, so the pop-up animation
            // itself does not shorten the next one.
            if (enemy_anim::AnimatorInState(m_enemy, "Mole_End_Idle")) {
                m_time += dt;
                if (m_time > m_maxTime) {
                    m_maxTime = engine::Random::Range(Define::appear_start, Define::appear_end);
                    m_time = 0.0f;
                    enemy_anim::AnimatorTrigger(m_enemy, "action");
                }
            }
            break;
        case Enemy::SHOOT:
            if (!enemy_anim::HasAnimation(m_enemy)) break;
            if (!m_isAction) {
                // The range is half a second of driving, give or take 1: about 9 units at speed
                // 18. The random part is drawn again on each check, so launches do not all come at
                // the same distance.
                if (car && std::fabs(t->position().z - car->transform()->position().z) <
                               0.5f * car->real_speed + engine::Random::Range(-1.0f, 1.0f)) {
                    enemy_anim::PlayClip(m_enemy, "comet_start");
                    // Keeps later updates from starting the clip again; Enter() clears it.
                    m_isAction = true;
                }
            } else if (!enemy_anim::IsClipPlaying(m_enemy, "comet_start")) {
                if (m_enemy.effect) {
                    m_enemy.effect->SetActive(false);
                    m_enemy.effect->SetActive(true);
                }
                if (m_enemy.m_rigidbody) {
                    m_enemy.m_rigidbody->SetIsKinematic(false);
                    m_enemy.m_rigidbody->SetVelocity(Vector3(0, 10, -10));
                    m_enemy.m_rigidbody->SetAngularVelocity(Vector3(-45, 0, 0));
                }
            }
            break;
        case Enemy::NO_MOVE:
            break;
    }
}

void EnemyState_Death::Enter(MsgBase* _msg) {
    FsmState::Enter(_msg);
    if (m_enemy.effect) {
        // Hiding first makes an effect that is still showing count as newly enabled, which is what
        // restarts an EnemyEffect.
        m_enemy.effect->SetActive(false);
        m_enemy.effect->SetActive(true);
    }
    m_action = false;
    m_time = 0.0f;
}

void EnemyState_Death::Update() {
    switch (m_enemy.kind) {
        case Enemy::item_missile:
        case Enemy::item_keyinverse:
        case Enemy::item_addspeed:
        case Enemy::item_minspeed:
            // The item stays hidden until Init() activates it again.
            m_enemy.gameObject()->SetActive(false);
            break;
        case Enemy::monster:
            m_time += engine::Time::deltaTime();
            // The cry follows the hit sound by a tenth of a second, and m_action limits it to one
            // per death.
            if (!m_action && m_time > 0.1f) {
                m_action = true;
                PlayStageSound(engine::Random::Range(0, 2) == 0 ? "Sound/Monster" : "Sound/Monster_2");
            }
            break;
        case Enemy::gold: {
            RunState* run = m_enemy.run.get();
            if (!run) break;
            engine::Transform* t = m_enemy.transform();
            // The coin rises along its own up axis, which Init() has set upright.
            t->SetPosition(t->position() + t->up() * (engine::Time::deltaTime() * run->GetGoldUp_speed()));
            break;
        }
        // Cars, jumps and turbo items need nothing here; a car that was hit is carried by its
        // rigidbody alone.
        default:
            break;
    }
}

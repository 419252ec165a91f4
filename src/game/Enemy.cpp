/*
 * Decides what happens when the player's car meets a road object. Enemy::Awake() builds the two
 * states and puts a relay on the collider's object, which forwards contacts to
 * OnContactEnter_Event(); that applies the outcome of the kind and then asks for DEATH. Init()
 * brings a used object back to IDLE. Enemy_Attack is a separate trigger that acts on the car but
 * leaves its enemy's state alone, and DestoryMonster returns enemies in its zone to the pool.
 * Contacts are ignored once the run is dead.
 */
#include "game/Enemy.h"

#include <algorithm>

#include "data/progress/GameInfoMgr.h"
#include "engine/pool/Pool.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/BuffBase.h"
#include "game/CarLogic.h"
#include "game/Car_missile_trigger.h"
#include "game/EnemyAnim.h"
#include "game/RunState.h"
#include "framework/AccessSettings.h"
#include "game/RunStats.h"
#include "game/StageSound.h"

using engine::Vector3;

namespace {

// Only the direction survives, at length 1, so callers set the speed by scaling the result.
Vector3 Toward(Vector3 from, Vector3 to) {
    return (to - from).normalized();
}

// The body is kinematic while the enemy waits, and velocities carry it only once that is switched
// off, hence the order.
void Throw(engine::Rigidbody& body, Vector3 velocity, Vector3 angular) {
    body.SetIsKinematic(false);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(angular);
}

}  // namespace

bool IsPlayerCarCollider(const engine::Collider& other, const CarLogic& car) {
    // The missile zone rides on the car but is not the car: what it sweeps over is untouched.
    if (other.GetComponent<Car_missile_trigger>() || other.GetComponent<DestoryMonster>()) return false;
    // Compares with this very car: a collider on one of its child objects counts, one under a
    // different CarLogic does not.
    return other.gameObject()->GetComponentInParent<CarLogic>() == &car;
}

// A requested state can still be pending, so the next state is checked as well as the current one.
// Without that, a second contact between the request and the switch would pay or crash twice.
bool Enemy::IsDeadOrDying() const {
    return (m_state->getCurState() && m_state->getCurStateType() == DEATH) ||
           (m_state->getNextState() && m_state->getNextFsmType() == DEATH);
}

void Enemy::Awake() {
    if (!m_state->IsContainsKey(IDLE)) m_state->AddFsm(std::make_unique<EnemyState_IDLE>(*this));
    if (!m_state->IsContainsKey(DEATH)) m_state->AddFsm(std::make_unique<EnemyState_Death>(*this));
    enemy_anim::Bind(*this);

    auto* collider = gameObject()->GetComponentInChildren<engine::Collider>(true);
    if (!collider) return;
    engine::GameObject* host = collider->gameObject();
    auto* relay = host->AddComponent<Enemy_Collider>();
    relay->event_enter = &Enemy::OnContactEnter_Event;
    relay->enemy = this;
    if (!m_rigidbody) {
        auto* body = host->GetComponentInChildren<engine::Rigidbody>(true);
        m_rigidbody = body ? body : host->AddComponent<engine::Rigidbody>();
    }
    // As a kinematic trigger the enemy reports the car's touch instead of blocking it, and stays
    // where its transform puts it until a throw or a launch releases the body.
    m_rigidbody->SetIsKinematic(true);
    collider->SetIsTrigger(true);
}

void Enemy::Init(Vector3 _pos) {
    gameObject()->SetActive(true);
    transform()->SetPosition(_pos);
    transform()->SetRotation(engine::Quaternion::identity());
    m_state->SetState(IDLE);
    if (effect) effect->SetActive(false);
    // A reused object may still be loose and spinning from its last hit or launch; this takes it
    // back to the resting state that Awake() set up.
    if (m_rigidbody) {
        m_rigidbody->SetIsKinematic(true);
        m_rigidbody->SetVelocity(Vector3::zero());
        m_rigidbody->SetAngularVelocity(Vector3::zero());
    }
}

void Enemy::Update() {
    // Death alone must not freeze the road: thrown cars and rising coins play out during the
    // slow motion.
    if (run && run->isDialogOpen()) return;
    m_state->Update();
}

void Enemy::OnContactEnter_Event(engine::Collider& other) {
    if (!run || run->isDeath || !run->car) return;
    if (IsDeadOrDying()) return;
    CarLogic& player = *run->car;
    if (!IsPlayerCarCollider(other, player)) return;

    const Vector3 contact = other.transform()->position();
    const bool turbo = run->isTurbo();
    switch (kind) {
        case monster:
            run->SetEffect_crash(contact);
            run->killMonster += 1;
            run->AddTurbo(1, false);
            Action_monster();
            PlayStageSound("Sound/mob_hit");
            break;
        case gold: {
            auto& data = GameInfoMgr::Instance()->gameData;
            // The same n goes to the saved total and to the run's own count, so a car with the
            // double-gold bonus adds 2 to both.
            const std::int32_t n = GameDataManagement::IsGold_2(data.carIndex) ? 2 : 1;
            data.AddGold(n);
            run->gold += n;
            PlayStageSound("Sound/Coin");
            break;
        }
        case car:
            // In turbo the other car is batted away like a monster and counted twice over, in the
            // saved data and in the run statistics. Otherwise both cars are thrown and the run
            // ends, after which the isDeath check above stops further contacts.
            if (turbo) {
                run->AddTurbo(1, false);
                Action_monster();
                PlayStageSound("Sound/monster_3");
                GameInfoMgr::Instance()->gameData.kill_car += 1;
                StageRunStats::Get().cars_destroyed += 1;
            } else {
                Action_car(player);
                Action_monster_car();
                player.SetZezuruvEffect(false);
                run->SetDeath();
                run->SetEffect_gameover(contact);
                PlayStageSound("Sound/death");
            }
            break;
        case item_missile:
            PlayStageSound("Sound/item");
            run->SetEffect_star(contact);
            run->AddMissile();
            break;
        case item_keyinverse:
            if (turbo) break;
            PlayStageSound("Sound/item_debuff");
            run->SetEffect_red(contact);
            player.AddBuff(BuffBase::KEY_INVERSE);
            break;
        case item_addspeed:
            if (turbo) break;
            PlayStageSound("Sound/item");
            run->SetEffect_star(contact);
            player.AddBuff(BuffBase::ADD_SPEED);
            break;
        case item_minspeed:
            if (turbo) break;
            PlayStageSound("Sound/item_debuff");
            run->SetEffect_green(contact);
            player.AddBuff(BuffBase::MIN_SPEED);
            break;
        case jump:
            player.SetJump();
            break;
        case item_turbo:
            PlayStageSound("Sound/item");
            run->SetEffect_star(contact);
            // 9 is one more than Define::turbo_max_value, the count the gauge has to exceed before
            // the turbo starts; keep the two in step.
            run->AddTurbo(9, true);
            break;
    }
    // Whatever the kind did (even nothing, in turbo), this enemy has had its one contact.
    m_state->SetState(DEATH);
}

void Enemy::Action_monster() {
    if (!run || !run->car || !m_rigidbody) return;
    const float v = run->car->real_speed;
    if (AccessSettings::Current().reducedMotion) {
        // Batted ahead and low, away from the camera behind the car, so it never fills the view.
        Throw(*m_rigidbody, Vector3(0.0f, std::min(0.25f * v, 6.0f), v + 12.0f), Vector3(-45.0f, 0.0f, 0.0f));
        if (actiontype == RANDOM_ANI) enemy_anim::DisableAnimator(*gameObject());
        return;
    }
    // At speed 18 the push toward the car is 1 and the lift 27. At speed 40 the push is -4, so it
    // points away from the car, and the lift is 60. The lift stops growing at 100, reached near
    // speed 67.
    const Vector3 toCar = Toward(transform()->position(), run->car->transform()->position());
    // Above 36 the first factor turns negative: fast cars bat monsters forward, away from them.
    Throw(*m_rigidbody, toCar * std::min(36.0f - v, 1.0f) + Vector3::up() * std::min(1.5f * v, 100.0f),
          Vector3(-45.0f, 0.0f, 0.0f));
    if (actiontype == RANDOM_ANI) enemy_anim::DisableAnimator(*gameObject());
}

// The unit push runs from the car toward this enemy, with a lift five times as strong, so the car
// mostly hops and pitches over.
void Enemy::Action_car(CarLogic& _car) {
    if (!_car.m_rigidbody) return;
    const Vector3 away = Toward(_car.transform()->position(), transform()->position());
    Throw(*_car.m_rigidbody, away + Vector3::up() * 5.0f, Vector3(45.0f, 0.0f, 0.0f));
}

// Used for the fatal crash: the enemy goes up at 10 and toward the car at 5, whatever the car's
// speed, unlike Action_monster().
void Enemy::Action_monster_car() {
    if (!run || !run->car || !m_rigidbody) return;
    const Vector3 toCar = Toward(transform()->position(), run->car->transform()->position());
    Throw(*m_rigidbody, toCar * 5.0f + Vector3::up() * 10.0f, Vector3(-45.0f, 0.0f, 0.0f));
}

void Enemy_Collider::OnTriggerEnter(engine::Collider& other) {
    // Enemy::Awake() fills in both fields just after adding this component; a contact that finds
    // either one unset is dropped.
    if (event_enter && enemy) (enemy.get()->*event_enter)(other);
}

void Enemy_Attack::OnTriggerEnter(engine::Collider& other) {
    if (!enemy) return;
    RunState* state = enemy->run.get();
    if (!state || state->isDeath || !state->car) return;
    // An enemy already hit must not hurt the car through this second trigger while its death plays
    // out.
    if (enemy->IsDeadOrDying()) return;
    CarLogic& player = *state->car;
    if (!IsPlayerCarCollider(other, player)) return;
    const Vector3 contact = other.transform()->position();
    const bool turbo = state->isTurbo();
    switch (actionType) {
        case Enemy::item_minspeed:
            if (turbo) return;
            PlayStageSound("Sound/item_debuff");
            state->SetEffect_green(contact);
            player.AddBuff(BuffBase::MIN_SPEED);
            break;
        case Enemy::item_keyinverse:
            if (turbo) return;
            PlayStageSound("Sound/item_debuff");
            state->SetEffect_red(contact);
            player.AddBuff(BuffBase::KEY_INVERSE);
            break;
        case Enemy::car:
            // Leaving here in turbo keeps the car running; the enemy itself can still be destroyed
            // through its own contact.
            if (turbo) return;
            enemy->Action_car(player);
            player.SetZezuruvEffect(false);
            state->SetDeath();
            state->SetEffect_gameover(contact);
            PlayStageSound("Sound/death");
            break;
        default:
            break;
    }
}

void DestoryMonster::OnTriggerStay(engine::Collider& other) {
    if (!run || run->isDeath || !run->car) return;
    engine::GameObject* go = other.gameObject();
    // The Enemy is looked for on the collider's own object, not on its parents. Once recycled, the
    // object no longer counts as its spawn point's, which EnemyPont::getMob() finds out from the
    // pool.
    if (go->GetComponent<Enemy>()) engine::Pool::Get().Recycle(go);
}

#pragma once
// Everything the car can meet on the road: monsters, coins, other cars, items.
//
// An Enemy sits at the root of a spawned template. It idles or moves by its
// action type; when the car touches it, it applies the outcome of its kind
// (pay gold, knock a monster away, crash the car, give a buff, a missile, a jump
// or turbo) and then switches to its death state, so each one reacts once. Its
// spawn point (EnemyPont) re-initialises it whenever the tile is reused.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"
#include "framework/FsmClass.h"

namespace engine {
class Animator;
class Animation;
class Collider;
class Rigidbody;
}  // namespace engine
class CarLogic;
class RunState;

class Enemy : public engine::Behaviour {
  public:
    enum eKIND : std::int32_t {
        monster = 0,
        gold = 1,
        car = 2,  // the only kind that crashes the car and the only missile target
        item_missile = 3,
        item_keyinverse = 4,
        item_addspeed = 5,
        item_minspeed = 6,
        jump = 7,
        item_turbo = 8,
    };
    enum eACTION_TYPE : std::int32_t {
        NO_MOVE = 0,
        MOVE = 1,        // drifts toward the car
        RANDOM_ANI = 2,  // pop-up, driven by an animator
        SHOOT = 3,       // launches itself at the car, driven by a legacy clip
    };
    enum eSTATE : std::int32_t {
        IDLE = 0,
        DEATH = 1,
    };

    FsmClass<eSTATE>& getState() { return *m_state; }
    const FsmClass<eSTATE>& getState() const { return *m_state; }
    // Dying now or about to: the machine is in DEATH or has it pending.
    bool IsDeadOrDying() const;

    // Back on the road at _pos: active, upright, idle from the next update, body at rest.
    void Init(engine::Vector3 _pos);
    // Contact handler, reached through the Enemy_Collider on the collider's object.
    void OnContactEnter_Event(engine::Collider& other);
    // The throws of a hit (see the .cpp for the exact vectors).
    void Action_monster();
    void Action_car(CarLogic& _car);
    void Action_monster_car();

    void Awake() override;
    void Update() override;

    // Authored on the template.
    eKIND kind = monster;
    eACTION_TYPE actiontype = NO_MOVE;
    engine::Ref<engine::GameObject> effect;  // optional; restarted on a hit

    engine::Ref<engine::Animator> m_animater;    // RANDOM_ANI only
    engine::Ref<engine::Animation> m_animation;  // SHOOT only
    engine::Ref<engine::Rigidbody> m_rigidbody;  // may be authored; else found or added in Awake
    engine::Ref<RunState> run;                   // handed by the spawn point
    // Its states point back at this enemy: a clone builds its own in Awake.
    engine::NotCopied<FsmClass<eSTATE>> m_state;
    // Missiles homing on it now. They follow its handle wherever it stands, so its spawn point
    // keeps it from serving elsewhere while any does.
    engine::NotCopied<std::int32_t> m_missilesAiming;
};

// The idle state: coin pull, drift, pop-up and launch behaviour by action type.
class EnemyState_IDLE : public FsmState<Enemy::eSTATE> {
  public:
    explicit EnemyState_IDLE(Enemy& _enemy) : FsmState(Enemy::IDLE), m_enemy(_enemy) {}
    void Enter(MsgBase* _msg) override;
    void Update() override;

    Enemy& m_enemy;
    float m_time = 0.0f;
    float m_maxTime = 5.0f;
    bool m_isAction = false;  // the launch has started
};

// The death state: items vanish, monsters cry once, coins rise.
class EnemyState_Death : public FsmState<Enemy::eSTATE> {
  public:
    explicit EnemyState_Death(Enemy& _enemy) : FsmState(Enemy::DEATH), m_enemy(_enemy) {}
    void Enter(MsgBase* _msg) override;
    void Update() override;

    Enemy& m_enemy;
    float m_time = 0.0f;
    bool m_action = false;  // the cry has been played
};

// Added at run time to the object of the enemy's collider; forwards its contacts.
class Enemy_Collider : public engine::Behaviour {
  public:
    using OnEvent_enter = void (Enemy::*)(engine::Collider&);
    void OnTriggerEnter(engine::Collider& other) override;

    OnEvent_enter event_enter = nullptr;
    engine::Ref<Enemy> enemy;
};

// Optional extra trigger on a template: a debuff or a crash without ending the enemy.
class Enemy_Attack : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;

    // Only car, item_keyinverse and item_minspeed do anything.
    Enemy::eKIND actionType = Enemy::car;
    engine::Ref<Enemy> enemy;
};

// Clean-up zone: destroys any enemy that stays inside it during a live run.
class DestoryMonster : public engine::Behaviour {
  public:
    void OnTriggerStay(engine::Collider& other) override;

    engine::Ref<RunState> run;
};

// Whether a collider is the player's car itself (not its missile zone or a missile).
bool IsPlayerCarCollider(const engine::Collider& other, const CarLogic& car);

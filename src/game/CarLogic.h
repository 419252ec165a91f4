#pragma once
// The player's car: drives along +z at a speed derived each frame from its base speed,
// turbo and buffs, slides toward its target lane, jumps, faces its direction of travel,
// speeds up every 250 m, owns its buffs and launches homing missiles.
// It reads the run's state, handed to it when the scene is built, and stands still while
// that is paused.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "game/BuffBase.h"

namespace engine {
class Rigidbody;
}
class ActionEffect;
class Car_missile_trigger;
class RunState;

class CarLogic : public engine::Behaviour {
public:
    // Target lane; clamped to the lanes that exist.
    void SetMover(int _index);
    int getIndex() const { return m_index; }

    // A buff of a kind for the buff time; a kind already in the list is reopened instead.
    // Kinds outside the four do nothing.
    void AddBuff(BuffBase::eKIND _kind);
    // Ignored while a jump runs.
    void SetJump();
    // Shows the one driving effect that fits the play screen's buff flags.
    void SetZezuruvEffect(bool _isActive);
    // Opens the target zone, which then calls ShootMissile for up to three cars.
    void ShootMissileEnter();
    void ShootMissile(std::int32_t _index, engine::Transform* _target);
    // After a continue: buffs dropped, body calmed, car back on the road at the score's z.
    void Restart();

    void Awake() override;
    void Start() override;
    void Update() override;

    std::size_t buffCount() const { return m_buffList->size(); }
    std::int64_t nextSpeedUpScore() const { return m_addSpeedScore; }
    bool isJumping() const { return m_isJump; }

    engine::Ref<RunState> run;      // the run this car drives in (handed by the scene)
    float speed = 1.0f;            // base speed, units per second
    float real_speed = 0.0f;       // current speed, recomputed every frame
    float lineChangeSpeed = 8.0f;  // sideways speed of a lane change (editor)
    engine::Ref<engine::Rigidbody> m_rigidbody;
    int m_index = 0;
    float m_target_x = 0.0f;
    bool m_add = false;
    std::int64_t m_addSpeedScore = 0;
    engine::Ref<engine::GameObject> effect_zarudi;
    engine::Ref<engine::GameObject> effect_zarudi_green;
    engine::Ref<engine::GameObject> effect_zarudi_red;
    engine::Ref<ActionEffect> left;
    engine::Ref<ActionEffect> right;
    std::vector<engine::Ref<engine::Transform>> missile_list;
    engine::Ref<Car_missile_trigger> missile_check;
    const engine::GameObject* missile = nullptr;  // template carrying the homing missile
    // Missiles (and blasts) in flight at once, with room to spare: a full stock is three.
    static constexpr std::size_t kMissilesReserved = 12;
    engine::Ref<engine::GameObject> effect_shield;
    std::vector<engine::Ref<engine::GameObject>> car_objectlist;
    engine::NotCopied<BuffList> m_buffList;  // a cloned car starts without buffs
    // One closed buff of each kind, made before play; a pickup moves its kind into the list
    // and a restart moves them back, so buffs cost no allocation in play.
    engine::NotCopied<BuffList> m_spareBuffs;
    bool m_isJump = false;
    float m_jump = 0.0f;
    bool m_isJump_up = true;

    // Pure rules of one frame, shared by the update and its tests.
    struct SpeedFlags {
        bool turbo = false, addSpeed = false, minSpeed = false;
    };
    static float ComputeRealSpeed(float baseSpeed, SpeedFlags flags);
};

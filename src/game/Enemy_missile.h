#pragma once
// The player's homing missile: flies straight for `tracking` seconds, then turns
// toward its target by at most `torque` degrees per physics step. It holds the
// target as a handle and checks it every step, so a target blown up by another
// missile makes it vanish instead of chasing a dead object. Any enemy car it
// touches is destroyed.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}
class Enemy;
class RunState;

class Enemy_missile : public engine::Behaviour {
  public:
    // Homes on `_target` (an enemy's transform, which then knows it is aimed at).
    void Aim(engine::Transform* _target);

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Rigidbody> rig;             // authored
    const engine::GameObject* explosion = nullptr;  // authored template
    float tracking = 0.5f;
    float velocity = 5.0f;
    float torque = 5.0f;
    float m_time = 0.0f;

  private:
    engine::Ref<Enemy> m_aimed;  // the enemy counting this missile among those aiming at it
};

// A straight projectile along the car's heading; nothing in the game fires one.
class CarMissile : public engine::Behaviour {
  public:
    void SetSpeed(float _speed);
    void Update() override;

    float m_speed = 1.0f;
    float m_distance = 0.0f;
    engine::Vector3 m_direction = engine::Vector3::forward();
    engine::Ref<RunState> run;  // whoever fires one hands it the run
};

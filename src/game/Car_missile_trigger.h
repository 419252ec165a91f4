#pragma once
// The car's missile zone: a trigger volume ahead of the car, inactive until the
// missile button opens it. While open (3 s at most) every enemy car inside it
// becomes a target, up to three per opening, and gets one homing missile.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CarLogic;
class Enemy_Collider;

class Car_missile_trigger : public engine::Behaviour {
  public:
    // A fresh opening, also while already open.
    void Open();
    void Close();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    std::int32_t maxCount = 3;
    float maxTime = 3.0f;
    std::vector<engine::Ref<Enemy_Collider>> colliderlist;  // targets taken this opening
    std::int32_t m_count = 0;
    float m_time = 0.0f;
    engine::Ref<CarLogic> car;  // whose missiles it aims (handed when the car is built)

  private:
    void Consider(engine::Collider& other);
};

#pragma once
// Keeps the camera behind and above the runner, easing sideways so lane changes do not jerk.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class ChaseCamera : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    // Editor fields.
    engine::Ref<engine::GameObject> target;
    float sideFollow = 0.5f;  // share of the runner's x the camera takes
    float sideRate = 4.0f;    // per second

private:
    engine::Vector3 m_offset{};
};

#pragma once
// Camera follow: keeps the offset to the car it had at the start in x and z, and chases the
// car no faster than the car itself moves, so a lane change glides instead of snapping.
// Height and rotation stay as authored, so a jump never shakes the view.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/TargetValue.h"

class RunState;

class SimpleFollow : public engine::Behaviour {
public:
    SimpleFollow();

    void Start() override;
    void LateUpdate() override;

    engine::Vector3 diff{};                 // target - camera, taken before the first frame
    engine::Ref<engine::GameObject> target;  // the car (editor)
    engine::Ref<RunState> run;               // its speed sets the chase speed
    TargetValue m_value_x;
    TargetValue m_value_z;
};

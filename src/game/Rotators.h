#pragma once
// Decorations that spin: coins, signs, props.
#include "engine/core/Behaviour.h"

// One full turn per second about the object's own vertical axis.
class RotateLogic : public engine::Behaviour {
public:
    void Update() override;
};

// Turns about the world vertical axis at speed degrees per second.
class SimpleRotator : public engine::Behaviour {
public:
    void Update() override;

    float speed = 10.0f;  // degrees per second (editor)
};

// Asks the platform for 60 frames per second before the first frame.
class FrameRate : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;
    void Start() override;
};

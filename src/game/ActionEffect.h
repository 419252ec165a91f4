#pragma once
// A flash that shows for lifeTme seconds and hides itself: the lane-change feedback.
#include "engine/core/Behaviour.h"

class ActionEffect : public engine::Behaviour {
public:
    // Shows the effect from its start again, also when it is already showing.
    void Open();
    void Close();

    void Update() override;

    float lifeTme = 2.0f;  // seconds visible (editor)
    float m_time = 0.0f;   // seconds since Open
};

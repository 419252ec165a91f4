#pragma once
// A short side-to-side shake of a UI element: "no" said with motion. It swings the element's
// local x around where it stood when the shake began, dying away over `duration` seconds of
// real time (a slowed game must not drag out a refusal), and puts it back exactly at the end.
// With reduced motion it does not move at all; whoever shakes it says the same by other means.
#include "engine/core/Behaviour.h"

class UIShake : public engine::Behaviour {
public:
    float amplitude = 14.0f;  // local units at the first swing
    float duration = 0.4f;    // seconds
    float frequency = 9.0f;   // swings per second

    void Play();
    bool isShaking() const { return m_left > 0.0f; }
    // The element's offset from its rest position now.
    float offset() const { return m_offset; }

    void Update() override;
    void OnDisable() override;

private:
    void Place(float offset);
    void Stop();
    float m_restX = 0.0f;
    float m_left = 0.0f;
    float m_offset = 0.0f;
};

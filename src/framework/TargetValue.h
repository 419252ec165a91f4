#pragma once
// One float that walks toward a target at a constant rate and lands on it exactly, so
// owners may test arrival with ==. Stepped once per frame by its owner:
// SetSpeed / SetTarget, then Update, then getValue.

class TargetValue {
  public:
    // Moves the value only; the direction recorded by the last SetTarget stays.
    void SetValue(float _value) { m_value = _value; }
    // A new target re-derives the direction of travel.
    void SetTarget(float _target) {
        m_targetValue = _target;
        m_movePlus = m_value < _target;
    }
    void SetSpeed(float _speed) { m_fSpeed = _speed; }

    // One step of speed × scaled frame time toward the target, never past it; a time
    // scale of 0 leaves the value still.
    void Update();
    // The same step with an explicit frame time (for owners that run outside the frame).
    void Step(float deltaTime);

    float getValue() const { return m_value; }
    float getTarget() const { return m_targetValue; }

  private:
    float m_targetValue = 0.0f;
    float m_value = 0.0f;
    float m_fSpeed = 1.0f;  // units per second of scaled time
    bool m_movePlus = true;
};

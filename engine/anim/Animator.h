#pragma once
// The state-machine animator: a controller (states, parameters, transitions;
// see AnimatorController.h) run on its object. Every frame after Update, an
// enabled animator on an active object advances its state by the scaled
// frame time × speed, takes at most one transition and samples the state's
// clip onto its object and descendants. Game code reads the state in its next
// Update, as in the usual engine.
//
// Disabling the animator (or its object) freezes it; enabling it again starts
// over in the default state with parameters at their defaults.

#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator final : public Behaviour {
  public:
    explicit Animator(AnimatorControllerPtr controller = nullptr);
    Animator(const Animator& other);
    ~Animator() override;

    const AnimatorControllerPtr& controller() const { return m_machine.controller(); }
    void SetController(AnimatorControllerPtr controller);

    void SetTrigger(std::string_view name) { m_machine.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { m_machine.ResetTrigger(name); }
    void SetBool(std::string_view name, bool v) { m_machine.SetBool(name, v); }
    bool GetBool(std::string_view name) const { return m_machine.GetBool(name); }
    void SetFloat(std::string_view name, float v) { m_machine.SetFloat(name, v); }
    float GetFloat(std::string_view name) const { return m_machine.GetFloat(name); }
    void SetInteger(std::string_view name, int v) { m_machine.SetInteger(name, v); }
    int GetInteger(std::string_view name) const { return m_machine.GetInteger(name); }
    // Straight into a state from its start; false for an unknown state.
    bool Play(std::string_view state);

    // There is one layer; `layer` is accepted for the usual call shape and ignored.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    std::string_view currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name && !name.empty(); }

    float speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }

    // One animation tick of `dt` seconds (the frame does this; tests and tools may too).
    void Tick(float dt);

    void Awake() override;
    void OnEnable() override;

  private:
    AnimatorMachine m_machine;
    ClipBinding m_binding;
    float m_speed = 1.0f;
};

// Makes Animator and Animation readable in template data (see AnimationComponents.cpp).
// Safe to call more than once; program start-up should call it.
void RegisterAnimationComponents();

}  // namespace engine

#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"

namespace engine {

Animator::Animator(AnimatorControllerPtr controller) {
    m_machine.SetController(std::move(controller));
    AnimationSystem::Get().Add(this);
}

// A clone shares the controller and starts from its default state.
Animator::Animator(const Animator& other) : Behaviour(other), m_speed(other.m_speed) {
    m_machine.SetController(other.m_machine.controller());
    AnimationSystem::Get().Add(this);
}

Animator::~Animator() {
    AnimationSystem::Get().Remove(this);
}

void Animator::SetController(AnimatorControllerPtr controller) {
    m_machine.SetController(std::move(controller));
    m_binding.Reset();
}

bool Animator::Play(std::string_view state) {
    return m_machine.Play(state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    return m_machine.stateInfo();
}

std::string_view Animator::currentStateName() const {
    const AnimatorState* s = m_machine.currentState();
    return s ? std::string_view(s->name) : std::string_view();
}

void Animator::Awake() {
    m_machine.Reset();
    // Objects are made before play and animated in it: the binding makes room once.
    if (const auto& c = m_machine.controller())
        for (const auto& state : c->states)
            if (state.clip) m_binding.Reserve(state.clip->curves.size());
}

void Animator::OnEnable() {
    m_machine.Reset();
}

void Animator::Tick(float dt) {
    m_machine.Tick(dt * m_speed);
    const AnimatorState* s = m_machine.currentState();
    if (!s || !s->clip) return;
    m_binding.Bind(s->clip.get(), transform());
    const float t = m_machine.stateTime();
    const float len = s->clip->length();
    float clipTime = t;
    if (len > 0.0f) clipTime = s->loop ? t - len * std::floor(t / len) : std::min(t, len);
    m_binding.Sample(clipTime);
}

}  // namespace engine

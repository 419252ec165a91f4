/*
 * Runs a state machine on an object and writes the current state's clip onto it. Construction
 * registers the component with AnimationSystem and destruction removes it, so the raw pointers
 * held there do not outlive it. Tick advances the machine first, then binds and samples the clip
 * of whichever state is current afterwards, so a transition shows its new pose in the same frame.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"

namespace engine {

Animator::Animator(AnimatorControllerPtr controller) {
    machine_.SetController(std::move(controller));
    AnimationSystem::Get().Add(this);
}

// A clone shares the controller and starts from its default state.
Animator::Animator(const Animator& other) : Behaviour(other), speed_(other.speed_) {
    machine_.SetController(other.machine_.controller());
    AnimationSystem::Get().Add(this);
}

Animator::~Animator() {
    AnimationSystem::Get().Remove(this);
}

void Animator::SetController(AnimatorControllerPtr controller) {
    machine_.SetController(std::move(controller));
    // The binding keeps a raw pointer to a clip the old controller may have owned, so it is
    // dropped along with that controller.
    binding_.Reset();
}

bool Animator::Play(std::string_view state) {
    return machine_.Play(state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    return machine_.stateInfo();
}

std::string_view Animator::currentStateName() const {
    const AnimatorState* s = machine_.currentState();
    return s ? std::string_view(s->name) : std::string_view();
}

void Animator::Awake() {
    machine_.Reset();
    // Objects are made before play and animated in it: the binding makes room once.
    if (const auto& c = machine_.controller())
        for (const auto& state : c->states)
            if (state.clip) binding_.Reserve(state.clip->curves.size());
}

void Animator::OnEnable() {
    machine_.Reset();
}

void Animator::Tick(float dt) {
    machine_.Tick(dt * speed_);
    const AnimatorState* s = machine_.currentState();
    // A state without a clip leaves the object in the pose it already has.
    if (!s || !s->clip) return;
    binding_.Bind(s->clip.get(), transform());
    const float t = machine_.stateTime();
    const float len = s->clip->length();
    float clipTime = t;
    // Looping wraps the time: t = 2.5 with len = 1 samples at 0.5, and floor also brings t = -0.25
    // to 0.75. A non-looping state stays at len.
    if (len > 0.0f) clipTime = s->loop ? t - len * std::floor(t / len) : std::min(t, len);
    binding_.Sample(clipTime);
}

}  // namespace engine

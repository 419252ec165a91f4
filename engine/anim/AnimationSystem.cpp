#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    // Never destroyed: animators still unregister while the object world tears down at exit.
    static AnimationSystem* system = new AnimationSystem();
    return *system;
}

AnimationSystem::AnimationSystem() {
    World::Get().AddHook(FramePhase::AfterUpdate, [](float dt) { AnimationSystem::Get().Tick(dt); });
    RegisterAnimationComponents();
}

void AnimationSystem::Remove(Animator* a) {
    if (const auto it = std::find(animators_.begin(), animators_.end(), a); it != animators_.end())
        animators_.erase(it);
}

void AnimationSystem::Remove(Animation* a) {
    if (const auto it = std::find(animations_.begin(), animations_.end(), a); it != animations_.end()) {
        animations_.erase(it);
    }
}

namespace {

template <class T>
bool runs(const T& b) {
    const GameObject* go = b.gameObject();
    return go && !go->isTemplate() && b.isActiveAndEnabled() && !b.isPendingDestroy();
}

}  // namespace

void AnimationSystem::Tick(float dt) {
    // Index loops: sampling may switch objects on, whose hooks may add animators.
    for (size_t i = 0; i < animators_.size(); ++i) {
        if (runs(*animators_[i])) animators_[i]->Tick(dt);
    }
    for (size_t i = 0; i < animations_.size(); ++i) {
        if (runs(*animations_[i])) animations_[i]->Tick(dt);
    }
}

}  // namespace engine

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
    if (const auto it = std::find(m_animators.begin(), m_animators.end(), a); it != m_animators.end())
        m_animators.erase(it);
}

void AnimationSystem::Remove(Animation* a) {
    if (const auto it = std::find(m_animations.begin(), m_animations.end(), a); it != m_animations.end()) {
        m_animations.erase(it);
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
    for (size_t i = 0; i < m_animators.size(); ++i) {
        if (runs(*m_animators[i])) m_animators[i]->Tick(dt);
    }
    for (size_t i = 0; i < m_animations.size(); ++i) {
        if (runs(*m_animations[i])) m_animations[i]->Tick(dt);
    }
}

}  // namespace engine

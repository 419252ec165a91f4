#include "game/EnemyAnim.h"

#include "engine/core/GameObject.h"
#include "game/Enemy.h"

#if __has_include("engine/anim/Animator.h") && __has_include("engine/anim/Animation.h")
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#define TL_ENEMY_ANIM 1
#endif

namespace enemy_anim {

#ifdef TL_ENEMY_ANIM
void Bind(Enemy& e) {
    if (e.actiontype == Enemy::RANDOM_ANI) e.m_animater = e.gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (e.actiontype == Enemy::SHOOT) e.m_animation = e.gameObject()->GetComponentInChildren<engine::Animation>(true);
}
void DisableAnimator(engine::GameObject& root) {
    if (auto* a = root.GetComponentInChildren<engine::Animator>(true)) a->SetEnabled(false);
}
bool HasAnimator(const Enemy& e) { return static_cast<bool>(e.m_animater); }
bool AnimatorInState(Enemy& e, std::string_view state) { return e.m_animater && e.m_animater->IsInState(state); }
void AnimatorTrigger(Enemy& e, std::string_view trigger) {
    if (e.m_animater) e.m_animater->SetTrigger(trigger);
}
bool HasAnimation(const Enemy& e) { return static_cast<bool>(e.m_animation); }
void PlayClip(Enemy& e, std::string_view clip) {
    if (e.m_animation) e.m_animation->Play(clip);
}
bool IsClipPlaying(const Enemy& e, std::string_view clip) { return e.m_animation && e.m_animation->IsPlaying(clip); }
#else
void Bind(Enemy&) {}
void DisableAnimator(engine::GameObject&) {}
bool HasAnimator(const Enemy&) { return false; }
bool AnimatorInState(Enemy&, std::string_view) { return false; }
void AnimatorTrigger(Enemy&, std::string_view) {}
bool HasAnimation(const Enemy&) { return false; }
void PlayClip(Enemy&, std::string_view) {}
bool IsClipPlaying(const Enemy&, std::string_view) { return false; }
#endif

}  // namespace enemy_anim

/*
 * Thin wrappers through which the enemy logic drives an animator or a legacy clip. Bind() stores
 * the component that suits the action type, and the other calls work on that stored reference,
 * except DisableAnimator(), which searches the object it is given. With nothing bound, queries
 * answer false and commands do nothing.
 */
#include "game/EnemyAnim.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/Enemy.h"

namespace enemy_anim {

void Bind(Enemy& e) {
    if (e.actiontype == Enemy::RANDOM_ANI)
        e.m_animater = e.gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (e.actiontype == Enemy::SHOOT)
        e.m_animation = e.gameObject()->GetComponentInChildren<engine::Animation>(true);
}
void DisableAnimator(engine::GameObject& root) {
    if (auto* a = root.GetComponentInChildren<engine::Animator>(true)) a->SetEnabled(false);
}
bool HasAnimator(const Enemy& e) {
    return static_cast<bool>(e.m_animater);
}
bool AnimatorInState(Enemy& e, std::string_view state) {
    return e.m_animater && e.m_animater->IsInState(state);
}
void AnimatorTrigger(Enemy& e, std::string_view trigger) {
    if (e.m_animater) e.m_animater->SetTrigger(trigger);
}
bool HasAnimation(const Enemy& e) {
    return static_cast<bool>(e.m_animation);
}
void PlayClip(Enemy& e, std::string_view clip) {
    if (e.m_animation) e.m_animation->Play(clip);
}
// False may mean ended or not bound; HasAnimation() tells the two apart.
bool IsClipPlaying(const Enemy& e, std::string_view clip) {
    return e.m_animation && e.m_animation->IsPlaying(clip);
}

}  // namespace enemy_anim

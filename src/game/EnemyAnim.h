#pragma once
// The two animated kinds of monster: the pop-up (an animator with the state
// "Mole_End_Idle" and the trigger "action") and the launcher (a legacy clip
// "comet_start"). Kept apart so the enemy logic reads the same whichever
// animation layer the build has.
#include <string_view>

namespace engine {
class GameObject;
}
class Enemy;

namespace enemy_anim {

// Finds the animator (RANDOM_ANI) or legacy animation (SHOOT) in the enemy's children.
void Bind(Enemy& enemy);
void DisableAnimator(engine::GameObject& root);
// Pop-up: whether the bound animator rests in that state, and pulling its trigger.
bool AnimatorInState(Enemy& enemy, std::string_view state);
void AnimatorTrigger(Enemy& enemy, std::string_view trigger);
// Launcher: whether a clip is bound at all, playing it, and whether it still plays.
bool HasAnimation(const Enemy& enemy);
void PlayClip(Enemy& enemy, std::string_view clip);
bool IsClipPlaying(const Enemy& enemy, std::string_view clip);
bool HasAnimator(const Enemy& enemy);

}  // namespace enemy_anim

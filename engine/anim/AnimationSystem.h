#pragma once
// (Internal to the animation layer.) The animators and clip players of the
// process, ticked once per frame after Update in creation order.

#include <vector>

namespace engine {

class Animator;
class Animation;

class AnimationSystem {
  public:
    static AnimationSystem& Get();
    void Add(Animator* a) { m_animators.push_back(a); }
    void Add(Animation* a) { m_animations.push_back(a); }
    void Remove(Animator* a);
    void Remove(Animation* a);
    void Tick(float dt);

  private:
    AnimationSystem();
    std::vector<Animator*> m_animators;
    std::vector<Animation*> m_animations;
};

}  // namespace engine

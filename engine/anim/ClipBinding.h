#pragma once
// A clip bound to the object it animates: each curve's path resolved once to
// the transform it drives, then sampled at a clip time. Shared by Animator and
// Animation. A path that names no descendant is skipped (the usual engine
// shows such curves as missing and plays the rest).

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

class ClipBinding {
  public:
    // Binds (or rebinds, when the clip or the root changed or a target died).
    void Bind(const AnimationClip* clip, Transform* root);
    void Reset();
    // Room for a clip of `curves` curves, so binding one in play allocates nothing.
    void Reserve(std::size_t curves) {
        m_targets.reserve(curves);
        m_found.reserve(curves);
    }
    // Applies every curve at `clipTime` (already wrapped by the caller).
    void Sample(float clipTime);
    const AnimationClip* clip() const { return m_clip; }

  private:
    const AnimationClip* m_clip = nullptr;
    Ref<Transform> m_root;
    std::vector<Ref<Transform>> m_targets;  // one per curve; empty Ref: path not found
    std::vector<bool> m_found;
};

}  // namespace engine

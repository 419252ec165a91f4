#pragma once
// The legacy clip player: clips kept by name, one playing at a time. Every
// frame after Update, the playing clip advances by the scaled frame time ×
// its speed and is sampled onto the object. A clip that plays once shows its
// last pose and stops at its end, so IsPlaying turns false on that frame.
// With playAutomatically, the default clip starts whenever the animation is
// enabled.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct AnimationState {
    std::string name;
    AnimationClipPtr clip;
    float time = 0.0f;  // seconds since the clip started
    float speed = 1.0f;
    bool playing = false;
};

class Animation final : public Behaviour {
  public:
    Animation();
    Animation(const Animation& other);
    ~Animation() override;

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    void AddClip(AnimationClipPtr clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(m_states.size()); }
    AnimationState* state(std::string_view name);

    // The default clip, played by Play() and automatically.
    const AnimationClipPtr& clip() const { return m_defaultClip; }
    void SetClip(AnimationClipPtr clip);
    bool playAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool p) { m_playAutomatically = p; }

    // Starts `name` from its beginning, unless it is already playing (then it just
    // goes on); every other clip stops. False when there is no such clip.
    bool Play(std::string_view name);
    bool Play();
    // Stops without moving the object; the next Play starts from the beginning.
    void Stop(std::string_view name);
    void Stop();
    void Rewind(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // One animation tick of `dt` seconds (the frame does this; tests and tools may too).
    void Tick(float dt);

    void Awake() override;
    void OnEnable() override;

  private:
    int find(std::string_view name) const;

    std::vector<AnimationState> m_states;
    AnimationClipPtr m_defaultClip;
    bool m_playAutomatically = true;
    ClipBinding m_binding;
};

}  // namespace engine

/*
 * Keeps a list of named clip states and advances at most one of them per tick. Play, Stop and
 * Rewind only change flags and times in that list; the object moves when Tick binds the playing
 * clip to the transform and samples it. Each instance, copies included, registers with
 * AnimationSystem when constructed and leaves it when destroyed.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"

namespace engine {

Animation::Animation() {
    AnimationSystem::Get().Add(this);
}

// A clone has the same clips, none of them playing yet.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      states_(other.states_),
      defaultClip_(other.defaultClip_),
      playAutomatically_(other.playAutomatically_) {
    for (auto& s : states_) {
        s.time = 0.0f;
        s.playing = false;
    }
    AnimationSystem::Get().Add(this);
}

Animation::~Animation() {
    AnimationSystem::Get().Remove(this);
}

int Animation::find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animation::AddClip(AnimationClipPtr clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    if (const int i = find(name); i >= 0) {
        // A replaced clip keeps the state's speed and playing flag, so a playing state goes on
        // with the new clip from 0.
        states_[static_cast<size_t>(i)].clip = std::move(clip);
        states_[static_cast<size_t>(i)].time = 0.0f;
        return;
    }
    states_.push_back(AnimationState{std::move(name), std::move(clip)});
}

void Animation::RemoveClip(std::string_view name) {
    if (const int i = find(name); i >= 0) states_.erase(states_.begin() + i);
}

// The pointer leads into states_, so adding or removing a clip can invalidate it.
AnimationState* Animation::state(std::string_view name) {
    const int i = find(name);
    return i >= 0 ? &states_[static_cast<size_t>(i)] : nullptr;
}

void Animation::SetClip(AnimationClipPtr clip) {
    defaultClip_ = clip;
    if (clip && find(clip->name) < 0) AddClip(clip);
}

bool Animation::Play(std::string_view name) {
    const int i = find(name);
    if (i < 0) return false;
    for (size_t k = 0; k < states_.size(); ++k) {
        if (static_cast<int>(k) != i) {
            states_[k].playing = false;
            states_[k].time = 0.0f;
        }
    }
    AnimationState& s = states_[static_cast<size_t>(i)];
    if (!s.playing) {
        s.playing = true;
        s.time = 0.0f;
    }
    return true;
}

// The default clip is looked up by name, so this returns false once that name has been removed
// from the list.
bool Animation::Play() {
    return defaultClip_ && Play(defaultClip_->name);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->playing = false;
        s->time = 0.0f;
    }
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.playing = false;
        s.time = 0.0f;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    const int i = find(name);
    return i >= 0 && states_[static_cast<size_t>(i)].playing;
}

bool Animation::isPlaying() const {
    for (const auto& s : states_) {
        if (s.playing) return true;
    }
    return false;
}

void Animation::Awake() {
    // Objects are made before play and animated in it: the binding makes room once.
    for (const auto& s : states_)
        if (s.clip) binding_.Reserve(s.clip->curves.size());
}

void Animation::OnEnable() {
    if (playAutomatically_) Play();
}

void Animation::Tick(float dt) {
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.playing || !s.clip) continue;
        s.time += dt * s.speed;
        const AnimationClipPtr hold = s.clip;  // sampling may replace the state's clip
        const AnimationClip& clip = *hold;
        // Decided before sampling, on the unwrapped time. With a 1 s clip at 0.98 and a step of
        // 0.05, time becomes 1.03: the pose at 1.0 is sampled, then the state stops and returns to
        // 0.
        const bool ends = clip.wrapMode == WrapMode::Once && s.time >= clip.length();
        binding_.Bind(&clip, transform());
        // The state is read again after sampling: an Active curve may run hooks that play or stop clips.
        binding_.Sample(clip.WrapTime(s.time));
        // A hook may have shortened the list or put another clip here, so index and clip are
        // checked again. The reference s is not used after sampling, as the list may have moved in
        // memory.
        if (ends && i < states_.size() && states_[i].clip.get() == &clip) {
            states_[i].playing = false;
            states_[i].time = 0.0f;
        }
        break;  // one clip plays at a time
    }
}

}  // namespace engine

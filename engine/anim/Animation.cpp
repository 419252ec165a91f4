#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"

namespace engine {

Animation::Animation() {
    AnimationSystem::Get().Add(this);
}

// A clone has the same clips, none of them playing yet.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      m_states(other.m_states),
      m_defaultClip(other.m_defaultClip),
      m_playAutomatically(other.m_playAutomatically) {
    for (auto& s : m_states) {
        s.time = 0.0f;
        s.playing = false;
    }
    AnimationSystem::Get().Add(this);
}

Animation::~Animation() {
    AnimationSystem::Get().Remove(this);
}

int Animation::find(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animation::AddClip(AnimationClipPtr clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    if (const int i = find(name); i >= 0) {
        m_states[static_cast<size_t>(i)].clip = std::move(clip);
        m_states[static_cast<size_t>(i)].time = 0.0f;
        return;
    }
    m_states.push_back(AnimationState{std::move(name), std::move(clip)});
}

void Animation::RemoveClip(std::string_view name) {
    if (const int i = find(name); i >= 0) m_states.erase(m_states.begin() + i);
}

AnimationState* Animation::state(std::string_view name) {
    const int i = find(name);
    return i >= 0 ? &m_states[static_cast<size_t>(i)] : nullptr;
}

void Animation::SetClip(AnimationClipPtr clip) {
    m_defaultClip = clip;
    if (clip && find(clip->name) < 0) AddClip(clip);
}

bool Animation::Play(std::string_view name) {
    const int i = find(name);
    if (i < 0) return false;
    for (size_t k = 0; k < m_states.size(); ++k) {
        if (static_cast<int>(k) != i) {
            m_states[k].playing = false;
            m_states[k].time = 0.0f;
        }
    }
    AnimationState& s = m_states[static_cast<size_t>(i)];
    if (!s.playing) {
        s.playing = true;
        s.time = 0.0f;
    }
    return true;
}

bool Animation::Play() {
    return m_defaultClip && Play(m_defaultClip->name);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->playing = false;
        s->time = 0.0f;
    }
}

void Animation::Stop() {
    for (auto& s : m_states) {
        s.playing = false;
        s.time = 0.0f;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    const int i = find(name);
    return i >= 0 && m_states[static_cast<size_t>(i)].playing;
}

bool Animation::isPlaying() const {
    for (const auto& s : m_states) {
        if (s.playing) return true;
    }
    return false;
}

void Animation::Awake() {
    // Objects are made before play and animated in it: the binding makes room once.
    for (const auto& s : m_states)
        if (s.clip) m_binding.Reserve(s.clip->curves.size());
}

void Animation::OnEnable() {
    if (m_playAutomatically) Play();
}

void Animation::Tick(float dt) {
    for (size_t i = 0; i < m_states.size(); ++i) {
        AnimationState& s = m_states[i];
        if (!s.playing || !s.clip) continue;
        s.time += dt * s.speed;
        const AnimationClipPtr hold = s.clip;  // sampling may replace the state's clip
        const AnimationClip& clip = *hold;
        const bool ends = clip.wrapMode == WrapMode::Once && s.time >= clip.length();
        m_binding.Bind(&clip, transform());
        // The state is read again after sampling: an Active curve may run hooks that play or stop clips.
        m_binding.Sample(clip.WrapTime(s.time));
        if (ends && i < m_states.size() && m_states[i].clip.get() == &clip) {
            m_states[i].playing = false;
            m_states[i].time = 0.0f;
        }
        break;  // one clip plays at a time
    }
}

}  // namespace engine

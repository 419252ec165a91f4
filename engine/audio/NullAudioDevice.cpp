#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

NullAudioDevice::NullAudioDevice(std::function<double()> clock) : m_clock(std::move(clock)) {}

VoiceId NullAudioDevice::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    prune();
    const VoiceId id = m_next++;
    m_voices[id] = Voice{m_clock(), clip->length(), volume, loop};
    return id;
}

void NullAudioDevice::stop(VoiceId voice) { m_voices.erase(voice); }

bool NullAudioDevice::isPlaying(VoiceId voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    const Voice& v = it->second;
    if (v.loop) return true;
    if (m_clock() - v.start < v.length) return true;
    m_voices.erase(it);
    return false;
}

void NullAudioDevice::setVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
}

void NullAudioDevice::stopAll() { m_voices.clear(); }

float NullAudioDevice::volume(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.volume;
}

void NullAudioDevice::prune() {
    // Keep the table from growing with every finished one-shot.
    if (m_voices.size() < 64) return;
    const double now = m_clock();
    std::erase_if(m_voices, [&](const auto& kv) { return !kv.second.loop && now - kv.second.start >= kv.second.length; });
}

}  // namespace engine

/*
 * Simulates playback by bookkeeping alone: play records a start time and length, and isPlaying
 * compares them with the clock. Ended voices are dropped lazily, when asked about or when play
 * prunes a large table. Appending growing ids keeps the table sorted, which the bisecting lookups
 * rely on.
 */
#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
constexpr auto IdLess = [](const auto& entry, VoiceId id) { return entry.first < id; };
}  // namespace

NullAudioDevice::NullAudioDevice(std::function<double()> clock) : m_clock(std::move(clock)) {}

NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) {
    auto it = std::lower_bound(m_voices.begin(), m_voices.end(), voice, IdLess);
    return it != m_voices.end() && it->first == voice ? &it->second : nullptr;
}

void NullAudioDevice::erase(VoiceId voice) {
    auto it = std::lower_bound(m_voices.begin(), m_voices.end(), voice, IdLess);
    if (it != m_voices.end() && it->first == voice) m_voices.erase(it);
}

VoiceId NullAudioDevice::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    prune();
    const VoiceId id = m_next++;
    m_voices.emplace_back(id, Voice{m_clock(), clip->length(), volume, loop});
    return id;
}

void NullAudioDevice::stop(VoiceId voice) { erase(voice); }

bool NullAudioDevice::isPlaying(VoiceId voice) {
    const Voice* v = find(voice);
    if (!v) return false;
    if (v->loop) return true;
    // A 2 s clip started at 10 still plays at 11.9; at 12.0 it has ended and its entry goes.
    if (m_clock() - v->start < v->length) return true;
    erase(voice);
    return false;
}

void NullAudioDevice::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = volume;
}

void NullAudioDevice::stopAll() { m_voices.clear(); }

float NullAudioDevice::volume(VoiceId voice) const {
    // The cast only lets this const method share find, which modifies nothing.
    const Voice* v = const_cast<NullAudioDevice*>(this)->find(voice);
    return v ? v->volume : 0.0f;
}

// Looped voices survive pruning, so the table can stay above 64 entries.
void NullAudioDevice::prune() {
    // Keep the table from growing with every finished one-shot.
    if (m_voices.size() < 64) return;
    const double now = m_clock();
    std::erase_if(m_voices, [&](const auto& kv) { return !kv.second.loop && now - kv.second.start >= kv.second.length; });
}

}  // namespace engine

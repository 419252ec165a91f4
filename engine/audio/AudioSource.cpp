/*
 * Holds at most one voice per source and drives it through whichever device is current. Play
 * records the device generation beside the voice id, and live() compares the two before any later
 * call, so an id from a replaced device never reaches its successor.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      m_clip(other.m_clip),
      m_loop(other.m_loop),
      m_volume(other.m_volume),
      m_spatialBlend(other.m_spatialBlend),
      m_playOnAwake(other.m_playOnAwake) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.0f, 1.0f);
    if (live()) Audio::device().setVolume(m_voice, m_volume);
}

void AudioSource::Play() {
    Stop();
    if (!m_clip) return;
    m_generation = Audio::generation();
    m_voice = Audio::device().play(m_clip, m_volume, m_loop);
}

void AudioSource::Stop() {
    // A voice of a device since closed has gone with it.
    if (live()) Audio::device().stop(m_voice);
    m_voice = 0;
}

bool AudioSource::isPlaying() const { return live() && Audio::device().isPlaying(m_voice); }

// Generation 0 means the audio state is already gone at process exit, when a destructor's Stop
// must touch no device.
bool AudioSource::live() const { return m_voice != 0 && m_generation != 0 && m_generation == Audio::generation(); }

void AudioSource::Start() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine

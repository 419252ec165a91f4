#pragma once
// Plays a clip on the process's audio device. All of the game's sound is 2D: spatialBlend is
// kept for callers that set it, and only 0 (flat) is rendered. Playing again restarts the clip
// from its beginning; deactivating or destroying the object stops its sound.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A clone copies the settings, not the sound that is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    bool loop() const { return m_loop; }
    void SetLoop(bool on) { m_loop = on; }
    float volume() const { return m_volume; }
    // 0..1; changes a sound already playing at once.
    void SetVolume(float v);
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float b) { m_spatialBlend = b; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    void Play();
    void Stop();
    bool isPlaying() const;

    void Start() override;
    void OnDisable() override;

private:
    bool live() const;
    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_spatialBlend = 0.0f;
    bool m_playOnAwake = false;
    VoiceId m_voice = 0;
    std::uint64_t m_generation = 0;  // of the device m_voice belongs to
};

}  // namespace engine

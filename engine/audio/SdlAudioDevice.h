#pragma once
// SDL2_mixer output: one mixer channel per voice, grown on demand.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens SDL audio and the mixer; nullptr (and the reason in `error`) when no device opens.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    std::string name() const override;
    bool isSilent() const override { return false; }
    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void stopAll() override;

private:
    SdlAudioDevice() = default;
    bool decode(AudioClip& clip);
    int channelOf(VoiceId voice) const;

    std::uint64_t m_serial = 0;  // identifies this device in the clips it decoded
    std::string m_driver;
    // Plays started per channel; a voice id carries the count at its start, so a
    // channel reused by a later sound no longer answers for the old voice.
    std::vector<std::uint32_t> m_plays;
    std::vector<std::weak_ptr<AudioClip>> m_decoded;
};

}  // namespace engine

#pragma once
// The browser build's sound: emscripten's OpenAL, which plays through Web Audio. Clips are
// decoded once into OpenAL buffers (RIFF PCM by our own reader, Ogg Vorbis by stb_vorbis);
// each voice is a source. Same contract as the desktop mixer (AudioDevice.h).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenAlAudioDevice final : public AudioDevice {
  public:
    // Null with the reason in `error` when the browser gives no audio context.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string& error);
    ~OpenAlAudioDevice() override;

    std::string name() const override { return "openal"; }
    bool isSilent() const override { return false; }
    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void stopAll() override;

  private:
    OpenAlAudioDevice(void* device, void* context) : m_device(device), m_context(context) {}
    unsigned bufferFor(const std::shared_ptr<AudioClip>& clip);
    void reapFinished();

    void* m_device;
    void* m_context;
    struct Buffer {
        std::weak_ptr<AudioClip> clip;  // a freed clip's address may come back as another clip
        unsigned name = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> m_buffers;
    std::unordered_map<VoiceId, unsigned> m_voices;            // voice -> source
    std::vector<unsigned> m_idleSources;
    VoiceId m_next = 1;
};

}  // namespace engine

#pragma once
// The browser build's sound: emscripten's OpenAL, which plays through Web Audio. Clips are
// decoded once into OpenAL buffers (RIFF PCM by our own reader, Ogg Vorbis by stb_vorbis);
// each voice is a source. Same contract as the desktop mixer (AudioDevice.h). A long clip (the
// music) decodes on a thread of its own, as its decoding would hold the page's only thread for
// a tenth of a second; its voice counts as playing meanwhile and starts once the samples are in.
#include <cstdint>
#include <future>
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

    // Decoded 16-bit samples of a clip; empty when it cannot be read.
    struct Pcm {
        std::vector<std::int16_t> samples;
        int channels = 0;
        int rate = 0;
    };

  private:
    OpenAlAudioDevice(void* device, void* context);
    unsigned bufferFor(const std::shared_ptr<AudioClip>& clip);
    void remember(const std::shared_ptr<AudioClip>& clip, const Pcm& pcm);
    VoiceId playLater(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
    VoiceId startVoice(unsigned buffer, float volume, bool loop, VoiceId id);
    void startDecoded();
    static void pollDecodes(void* device);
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
    struct Decoding {
        std::shared_ptr<AudioClip> clip;
        std::future<Pcm> pcm;
    };
    std::vector<Decoding> m_decoding;
    struct Waiting {
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        bool loop = false;
    };
    std::unordered_map<VoiceId, Waiting> m_waiting;  // voices whose clip is still decoding
};

}  // namespace engine

#pragma once
// What an audio backend provides: voices that play a clip once or looped at a
// volume, and can be stopped and asked whether they still play. The real one
// mixes through SDL2_mixer; the null one plays nothing but keeps time, so
// headless runs and machines without a sound card behave like a quiet game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;

// 0 is no voice. A voice id never comes back to life once its sound has ended.
using VoiceId = std::uint64_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    virtual bool isSilent() const = 0;  // true for the null device

    virtual VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void stopAll() = 0;
};

// Plays nothing; a voice "plays" from its start until the clip's length has passed
// on the clock (forever when looped) or until stopped. The clock is seconds of
// unscaled time: sound does not slow down with the game's time scale.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(std::function<double()> clock);
    std::string name() const override { return "null"; }
    bool isSilent() const override { return true; }
    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void stopAll() override;

    std::size_t voiceCount() const { return m_voices.size(); }
    float volume(VoiceId voice) const;

private:
    struct Voice {
        double start = 0;
        double length = 0;
        float volume = 1;
        bool loop = false;
    };
    void prune();
    std::function<double()> m_clock;
    VoiceId m_next = 1;
    // Ordered by id (ids only grow), so lookups bisect and a warm table allocates nothing.
    std::vector<std::pair<VoiceId, Voice>> m_voices;
    Voice* find(VoiceId voice);
    void erase(VoiceId voice);
};

// The build's real mixer: SDL_mixer on the desktop (SdlAudioDevice.cpp), OpenAL in the browser
// (web/OpenAlAudioDevice.cpp). Null with the reason in `error` when no output can be had.
std::unique_ptr<AudioDevice> OpenPlatformMixer(std::string& error);

// The process's audio output. Starts as the null device on the engine clock;
// Open() tries the SDL mixer and falls back to silence with one warning line.
class Audio {
public:
    enum class Backend { Null, Sdl };
    // Returns whether a real device opened. Safe to call again (reopens).
    static bool Open(Backend backend);
    static void Close();  // back to the null device; every voice stops
    static AudioDevice& device();
    // Changes whenever the device is replaced, so voices of a closed device are known dead;
    // 0 once the audio state is gone at process exit.
    static std::uint64_t generation();
    // Clock of the null device (seconds, unscaled): the engine's Time unless replaced;
    // tests install one they advance by hand, nullptr restores Time.
    static void SetClock(std::function<double()> clock);
    static double now();
};

}  // namespace engine

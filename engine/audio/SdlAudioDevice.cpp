#include "engine/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/AudioClip.h"

#if defined(__SANITIZE_ADDRESS__)
// libdbus, which SDL opens when it starts a subsystem under a desktop session, keeps buffers
// until process exit that no shutdown call frees; not ours to fix, so keep it out of leak
// reports. Weak: the window backend defines the full list for programs that open a window.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libSDL2-2.0.so\n";
}
#endif

namespace engine {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
std::atomic<std::uint64_t> g_deviceSerial{0};

int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// SDL's process-wide state (its D-Bus connection among it) is only torn down by
// SDL_Quit; when audio was the last subsystem in use, finish SDL off too.
// The ALSA library prints a dozen lines of its own when a machine has no sound card. Our one
// warning (with SDL's reason) says it all, so stderr is muted while the device is probed.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

void releaseSdl() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        releaseSdl();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        releaseSdl();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->m_serial = ++g_deviceSerial;
    const char* driver = SDL_GetCurrentAudioDriver();
    d->m_driver = driver ? driver : "?";
    d->m_plays.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& weak : m_decoded) {
        if (auto clip = weak.lock(); clip && clip->m_chunkDevice == m_serial) {
            Mix_FreeChunk(clip->m_chunk);
            clip->m_chunk = nullptr;
            clip->m_chunkDevice = 0;
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    releaseSdl();
}

std::string SdlAudioDevice::name() const { return "sdl:" + m_driver; }

bool SdlAudioDevice::decode(AudioClip& clip) {
    if (clip.m_chunk && clip.m_chunkDevice == m_serial) return true;
    // A chunk from an earlier device was freed with it; decode for this mixer.
    clip.m_chunk = nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.m_bytes.data(), static_cast<int>(clip.m_bytes.size()));
    if (!rw) return false;
    clip.m_chunk = Mix_LoadWAV_RW(rw, 1);
    if (!clip.m_chunk) return false;
    clip.m_chunkDevice = m_serial;
    return true;
}

VoiceId SdlAudioDevice::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    if (!(clip->m_chunk && clip->m_chunkDevice == m_serial)) {
        if (!decode(*clip)) return 0;
        std::erase_if(m_decoded, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
        m_decoded.push_back(clip);
    }
    int channel = Mix_PlayChannel(-1, clip->m_chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(m_plays.size()) < kMaxChannels) {
        const int grown = Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(m_plays.size()) * 2));
        m_plays.resize(static_cast<std::size_t>(grown), 0);
        channel = Mix_PlayChannel(-1, clip->m_chunk, loop ? -1 : 0);
    }
    if (channel < 0) return 0;
    Mix_Volume(channel, toMixVolume(volume));
    const std::uint32_t play = ++m_plays[static_cast<std::size_t>(channel)];
    return (static_cast<VoiceId>(play) << 16) | static_cast<VoiceId>(channel + 1);
}

int SdlAudioDevice::channelOf(VoiceId voice) const {
    const int channel = static_cast<int>(voice & 0xFFFF) - 1;
    if (channel < 0 || channel >= static_cast<int>(m_plays.size())) return -1;
    if (m_plays[static_cast<std::size_t>(channel)] != static_cast<std::uint32_t>(voice >> 16)) return -1;
    return channel;
}

void SdlAudioDevice::stop(VoiceId voice) {
    if (const int c = channelOf(voice); c >= 0) Mix_HaltChannel(c);
}

bool SdlAudioDevice::isPlaying(VoiceId voice) {
    const int c = channelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (const int c = channelOf(voice); c >= 0) Mix_Volume(c, toMixVolume(volume));
}

void SdlAudioDevice::stopAll() { Mix_HaltChannel(-1); }

}  // namespace engine

namespace engine {
std::unique_ptr<AudioDevice> OpenPlatformMixer(std::string& error) { return SdlAudioDevice::Open(error); }
}  // namespace engine

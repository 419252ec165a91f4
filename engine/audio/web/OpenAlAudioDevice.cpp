#include "engine/audio/web/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Bytes are combined low first, as RIFF stores them, so the result depends on neither host byte
// order nor alignment.
std::uint32_t get16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const std::uint8_t* p) { return get16(p) | (get16(p + 2) << 16); }

// 16-bit PCM samples of a RIFF clip (the only WAV kind our synthesiser writes; other sample
// sizes are converted), or nothing.
bool decodeWav(const std::vector<std::uint8_t>& b, std::vector<std::int16_t>& out) {
    // The first 12 bytes are the RIFF header, whose presence bufferFor has checked; chunks follow,
    // each with a 4-byte tag and a 4-byte size.
    std::size_t pos = 12;
    std::uint32_t tag = 0, bits = 0;
    while (pos + 8 <= b.size()) {
        const std::size_t size = get32(b.data() + pos + 4), body = pos + 8;
        // A data chunk that claims more bytes than the file holds is cut to what is there, so a
        // truncated clip still yields its samples.
        const std::size_t avail = std::min(size, b.size() - body);
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && avail >= 16) {
            tag = get16(b.data() + body);
            bits = get16(b.data() + body + 14);
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            const std::uint8_t* d = b.data() + body;
            // The format must have been read before the data chunk: with tag still 0 no branch
            // matches and decoding fails.
            if ((tag == 1 || tag == 0xFFFE) && bits == 16) {
                out.resize(avail / 2);
                for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::int16_t>(get16(d + 2 * i));
            } else if ((tag == 1 || tag == 0xFFFE) && bits == 8) {
                out.resize(avail);
                // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0
                // and 255 becomes 32512.
                for (std::size_t i = 0; i < avail; ++i) out[i] = static_cast<std::int16_t>((d[i] - 128) << 8);
            } else if (tag == 3 && bits == 32) {
                out.resize(avail / 4);
                for (std::size_t i = 0; i < out.size(); ++i) {
                    float f = 0;
                    std::memcpy(&f, d + 4 * i, 4);
                    out[i] = static_cast<std::int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
                }
            } else {
                return false;
            }
            return true;
        }
        // Chunks are padded to an even length that their size leaves out: a 5-byte body at 20 puts
        // the next chunk at 26.
        pos = body + size + (size & 1);
    }
    return false;
}

OpenAlAudioDevice::Pcm decodeClip(const std::vector<std::uint8_t>& bytes, int channels, int rate) {
    OpenAlAudioDevice::Pcm pcm{{}, channels, rate};
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        if (!decodeWav(bytes, pcm.samples)) pcm.samples.clear();
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        short* samples = nullptr;
        const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                    &pcm.channels, &pcm.rate, &samples);
        if (frames > 0 && samples)
            pcm.samples.assign(
                samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(pcm.channels));
        std::free(samples);
    }
    return pcm;
}

// alBufferData converts the samples one by one in JavaScript, about a hundred milliseconds of
// the main thread for the music. The conversion to the browser's planar floats runs here in
// wasm instead, and each channel reaches the browser's buffer in one copy. The fields set are
// the ones alBufferData sets on the library's buffer.
EM_JS(int, tl_al_buffer_planar, (unsigned bufferId, int channels, int frames, int rate, const float* planar), {
    const context = AL.currentCtx, buffer = AL.buffers[bufferId];
    if (!context || !buffer || frames <= 0 || rate <= 0) return 0;
    try {
        const audio = context.audioCtx.createBuffer(channels, frames, rate);
        const first = planar >> 2;
        for (let c = 0; c < channels; ++c)
            audio.getChannelData(c).set(HEAPF32.subarray(first + c * frames, first + (c + 1) * frames));
        buffer.bytesPerSample = 2;
        buffer.channels = channels;
        buffer.length = frames;
        buffer.frequency = rate;
        buffer.audioBuf = audio;
        return 1;
    } catch (e) {
        return 0;
    }
});

bool uploadPcm(unsigned buffer, const OpenAlAudioDevice::Pcm& pcm) {
    const std::size_t channels = static_cast<std::size_t>(pcm.channels);
    const std::size_t frames = pcm.samples.size() / channels;
    std::vector<float> planar(frames * channels);
    for (std::size_t c = 0; c < channels; ++c)
        for (std::size_t i = 0; i < frames; ++i)
            planar[c * frames + i] = static_cast<float>(pcm.samples[i * channels + c]) * (1.0f / 32768.0f);
    return tl_al_buffer_planar(buffer, pcm.channels, static_cast<int>(frames), pcm.rate, planar.data()) == 1;
}

// Longer clips than this decode on a thread: the effects take a few milliseconds, the music
// about a hundred.
constexpr float kDecodeAheadSeconds = 3.0f;
constexpr int kPollMilliseconds = 20;

// The device the decode poll may still reach; a poll for a closed one finds it gone.
OpenAlAudioDevice* g_openDevice = nullptr;

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context) : m_device(device), m_context(context) {
    g_openDevice = this;
}

// Each failure releases what was opened before it; on success the returned object owns both device
// and context.
std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "the browser gives the page no audio output";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "no audio context";
        return nullptr;
    }
    // Browsers start a page's audio suspended until the player does something; wake it then.
    EM_ASM({
        if (typeof AL === 'undefined' || typeof document === 'undefined') return;
        const wake = () => {
            for (const id in AL.contexts) {
                const c = AL.contexts[id];
                if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
            }
        };
        for (const type of ['pointerdown', 'keydown', 'touchend']) document.addEventListener(type, wake, true);
    });
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    g_openDevice = nullptr;
    stopAll();
    m_decoding.clear();  // waits for a decode still running
    for (unsigned s : m_idleSources) alDeleteSources(1, &s);
    for (auto& [clip, buffer] : m_buffers)
        if (buffer.name) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_context));
    alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

unsigned OpenAlAudioDevice::bufferFor(const std::shared_ptr<AudioClip>& clip) {
    if (const auto it = m_buffers.find(clip.get()); it != m_buffers.end()) {
        if (!it->second.clip.expired()) return it->second.name;
        if (it->second.name) alDeleteBuffers(1, &it->second.name);
        m_buffers.erase(it);
    }
    remember(clip, decodeClip(clip->bytes(), clip->channels(), clip->frequency()));
    return m_buffers.at(clip.get()).name;
}

void OpenAlAudioDevice::remember(const std::shared_ptr<AudioClip>& clip, const Pcm& pcm) {
    if (const auto old = m_buffers.find(clip.get()); old != m_buffers.end() && old->second.name)
        alDeleteBuffers(1, &old->second.name);
    unsigned buffer = 0;
    if ((pcm.channels == 1 || pcm.channels == 2) && pcm.rate > 0 && !pcm.samples.empty()) {
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR || !uploadPcm(buffer, pcm)) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    // A clip that cannot be decoded is remembered as such and stays silent.
    m_buffers.insert_or_assign(clip.get(), Buffer{clip, buffer});
}

VoiceId OpenAlAudioDevice::playLater(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    const bool started =
        std::any_of(m_decoding.begin(), m_decoding.end(), [&](const Decoding& d) { return d.clip == clip; });
    if (!started) {
        // The thread holds the clip, so its bytes outlive any caller that lets it go.
        auto pcm = std::async(std::launch::async, [clip] {
            return decodeClip(clip->bytes(), clip->channels(), clip->frequency());
        });
        m_decoding.push_back({clip, std::move(pcm)});
        if (m_decoding.size() == 1)
            emscripten_async_call(&OpenAlAudioDevice::pollDecodes, this, kPollMilliseconds);
    }
    const VoiceId id = m_next++;
    m_waiting.emplace(id, Waiting{clip, volume, loop});
    return id;
}

// Runs from the page's event loop until every decode is in.
void OpenAlAudioDevice::pollDecodes(void* device) {
    if (device != g_openDevice) return;
    auto* self = static_cast<OpenAlAudioDevice*>(device);
    self->startDecoded();
    if (!self->m_decoding.empty())
        emscripten_async_call(&OpenAlAudioDevice::pollDecodes, device, kPollMilliseconds);
}

void OpenAlAudioDevice::startDecoded() {
    for (auto it = m_decoding.begin(); it != m_decoding.end();) {
        if (it->pcm.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        remember(it->clip, it->pcm.get());
        log::Debug("audio: %s decoded off the main thread", it->clip->name().c_str());
        it = m_decoding.erase(it);
    }
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        const auto buffer = m_buffers.find(it->second.clip.get());
        // (An entry of a freed clip at the same address is not this clip's.)
        if (buffer == m_buffers.end() || buffer->second.clip.lock() != it->second.clip) {
            ++it;
            continue;
        }
        // A clip that could not be decoded ends its voice here, as a failed play would.
        if (buffer->second.name)
            startVoice(buffer->second.name, it->second.volume, it->second.loop, it->first);
        it = m_waiting.erase(it);
    }
}

// Returns the sources of sounds that ended by themselves to the idle list. Only play calls this,
// so an ended voice may stay in m_voices until the next one starts.
void OpenAlAudioDevice::reapFinished() {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alSourcei(it->second, AL_BUFFER, 0);
            m_idleSources.push_back(it->second);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceId OpenAlAudioDevice::play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    const auto known = m_buffers.find(clip.get());
    const bool decoded = known != m_buffers.end() && !known->second.clip.expired();
    if (!decoded && clip->length() > kDecodeAheadSeconds) return playLater(clip, volume, loop);
    const unsigned buffer = bufferFor(clip);
    if (!buffer) return 0;
    return startVoice(buffer, volume, loop, m_next++);
}

VoiceId OpenAlAudioDevice::startVoice(unsigned buffer, float volume, bool loop, VoiceId id) {
    reapFinished();
    unsigned source = 0;
    if (!m_idleSources.empty()) {
        source = m_idleSources.back();
        m_idleSources.pop_back();
    } else {
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(source);
    m_voices.emplace(id, source);
    return id;
}

void OpenAlAudioDevice::stop(VoiceId voice) {
    m_waiting.erase(voice);
    const auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    alSourceStop(it->second);
    alSourcei(it->second, AL_BUFFER, 0);
    m_idleSources.push_back(it->second);
    m_voices.erase(it);
}

bool OpenAlAudioDevice::isPlaying(VoiceId voice) {
    if (m_waiting.count(voice)) return true;
    const auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
}

void OpenAlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (const auto waiting = m_waiting.find(voice); waiting != m_waiting.end())
        waiting->second.volume = volume;
    const auto it = m_voices.find(voice);
    if (it != m_voices.end()) alSourcef(it->second, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioDevice::stopAll() {
    m_waiting.clear();
    while (!m_voices.empty()) stop(m_voices.begin()->first);
}

}  // namespace engine

namespace engine {
std::unique_ptr<AudioDevice> OpenPlatformMixer(std::string& error) { return OpenAlAudioDevice::Open(error); }
}  // namespace engine

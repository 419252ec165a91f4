#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
// The decoder itself comes from the packaged stb library.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Resources.h"

namespace engine {

namespace {

bool readWavInfo(const std::vector<std::uint8_t>& bytes, float& length, int& freq, int& channels) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &len)) return false;
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes > 0 && spec.freq > 0) {
        length = static_cast<float>(static_cast<double>(len / static_cast<Uint32>(frameBytes)) / spec.freq);
    }
    freq = spec.freq;
    channels = spec.channels;
    SDL_FreeWAV(buffer);
    return frameBytes > 0 && spec.freq > 0;
}

bool readOggInfo(const std::vector<std::uint8_t>& bytes, float& length, int& freq, int& channels) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    freq = static_cast<int>(info.sample_rate);
    channels = info.channels;
    length = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return freq > 0;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    // One read of the known size: the play music is megabytes, and a byte-wise copy of it was
    // a good part of the play scene's start.
    const std::streamoff size = in.tellg();
    if (size < 0) return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
    return LoadFromMemory(file.stem().string(), std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path) {
    const auto file = Resources::FindFile(path, {".wav", ".ogg"});
    return file ? LoadFromFile(*file) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name, std::vector<std::uint8_t> bytes) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = std::move(name);
    bool ok = false;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        ok = readWavInfo(bytes, clip->m_length, clip->m_frequency, clip->m_channels);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = readOggInfo(bytes, clip->m_length, clip->m_frequency, clip->m_channels);
    }
    if (!ok) return nullptr;
    clip->m_bytes = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int frequency) {
    if (channels < 1 || frequency < 1) return nullptr;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    put32(wav, 36 + dataBytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, static_cast<std::uint32_t>(channels));
    put32(wav, static_cast<std::uint32_t>(frequency));
    put32(wav, static_cast<std::uint32_t>(frequency * channels * 2));
    put16(wav, static_cast<std::uint32_t>(channels * 2));
    put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, dataBytes);
    for (std::int16_t s : samples) put16(wav, static_cast<std::uint16_t>(s));
    return LoadFromMemory(std::move(name), std::move(wav));
}

}  // namespace engine

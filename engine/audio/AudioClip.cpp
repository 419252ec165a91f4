#include "engine/audio/AudioClip.h"

// The decoder itself comes from the packaged stb library.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Resources.h"

namespace engine {

namespace {

// Built byte by byte, low byte first, so neither the host's byte order nor the alignment of the
// pointer matters.
std::uint32_t get16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const std::uint8_t* p) { return get16(p) | (get16(p + 2) << 16); }

// Our own RIFF walk rather than a platform decoder, so every build (the browser's too) reads a
// clip's shape the same way. Plain, float and extensible PCM; compressed WAV is refused.
bool readWavInfo(const std::vector<std::uint8_t>& bytes, float& length, int& freq, int& channels) {
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return false;
    std::uint32_t frameBytes = 0, rate = 0, chans = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Each chunk starts with a four-byte name and a four-byte size; the loop needs that whole
    // header to be present. Unknown chunks are stepped over.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = get32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t avail = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            const std::uint32_t tag = get16(chunk + 8);
            chans = get16(chunk + 10);
            rate = get32(chunk + 12);
            frameBytes = get16(chunk + 20);
            const std::uint32_t bits = get16(chunk + 22);
            const bool pcm = tag == 1 || tag == 3 || tag == 0xFFFE;
            // The frame size must agree with the other fields: 16-bit stereo needs 2 * ((16 + 7) /
            // 8) = 4 bytes. This also guarantees a non-zero divisor for the length.
            haveFormat = pcm && chans > 0 && rate > 0 && bits > 0 && frameBytes == chans * ((bits + 7) / 8);
            if (!haveFormat) return false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format must come before the data, as the length depends on it. The integer
            // division below drops a partial last frame: 176400 bytes at 4 per frame and 44100 Hz
            // gives 1.0 s.
            if (!haveFormat) return false;
            // A file cut short plays what it holds.
            length = static_cast<float>(static_cast<double>(avail / frameBytes) / rate);
            freq = static_cast<int>(rate);
            channels = static_cast<int>(chans);
            return true;
        }
        // Steps by the declared size, not the clamped one: a 5-byte body is followed by one pad
        // byte, so the next header is 14 bytes after this one.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return false;
}

// Opens a decoder over the caller's bytes just to ask for the stream's shape, and closes it before
// returning.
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
    // Opened at its end so that tellg gives the size; the seek back to the start must come before
    // the read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    // One read of the known size: the play music is megabytes, and a byte-wise copy of it was
    // a good part of the play scene's start.
    const std::streamoff size = in.tellg();
    if (size < 0) return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file skips the read and is then turned down by LoadFromMemory as too short.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
    // The clip is named after the file without folder or extension: music/theme.ogg becomes
    // "theme".
    return LoadFromMemory(file.stem().string(), std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path) {
    const auto file = Resources::FindFile(path, {".ogg", ".wav"});
    return file ? LoadFromFile(*file) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name, std::vector<std::uint8_t> bytes) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = std::move(name);
    bool ok = false;
    // The size tests come before memcmp, so a very short buffer is not read past its end.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        ok = readWavInfo(bytes, clip->m_length, clip->m_frequency, clip->m_channels);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = readOggInfo(bytes, clip->m_length, clip->m_frequency, clip->m_channels);
    }
    if (!ok) return nullptr;
    // Moved only after parsing, because the parsers read from this same buffer.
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
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header, 36 in all, plus the samples.
    put32(wav, 36 + dataBytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, static_cast<std::uint32_t>(channels));
    put32(wav, static_cast<std::uint32_t>(frequency));
    // Bytes per second, then bytes per frame. At 44100 Hz in stereo these are 176400 and 4, and
    // readWavInfo checks the second against the channels and bits.
    put32(wav, static_cast<std::uint32_t>(frequency * channels * 2));
    put16(wav, static_cast<std::uint32_t>(channels * 2));
    put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, dataBytes);
    // The cast keeps the two's complement bits, so -2 is stored as the bytes FE FF.
    for (std::int16_t s : samples) put16(wav, static_cast<std::uint16_t>(s));
    return LoadFromMemory(std::move(name), std::move(wav));
}

}  // namespace engine

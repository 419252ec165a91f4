#pragma once
// A sound loaded from a WAV or OGG file. The clip keeps the encoded bytes and
// its length; the SDL device decodes it for mixing on first play, so clips load
// (and know their length) with no audio device at all.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // nullptr when the file is missing or not a WAV/OGG we can read.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string name, std::vector<std::uint8_t> bytes);
    // 16-bit PCM (interleaved when channels == 2), wrapped as an in-memory WAV.
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int frequency);

    // Resources::Load<AudioClip>("Sound/x"): assets/Sound/x.ogg (the form the game ships), else
    // .wav. Paths keep their case, so "sound/button" is assets/sound/button.*, a folder of its own.
    static std::shared_ptr<AudioClip> LoadResource(const std::string& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }  // seconds
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    friend class SdlAudioDevice;
    AudioClip() = default;

    std::string m_name;
    std::vector<std::uint8_t> m_bytes;
    float m_length = 0.0f;
    int m_frequency = 0;
    int m_channels = 0;
    // Decoded for the open mixer; owned by the device that made it (see SdlAudioDevice).
    ::Mix_Chunk* m_chunk = nullptr;
    std::uint64_t m_chunkDevice = 0;
};

}  // namespace engine

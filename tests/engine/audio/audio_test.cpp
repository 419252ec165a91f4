#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> tone(float seconds, int freq = 22050) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * freq));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    return AudioClip::FromPcm16("tone", s, 1, freq);
}

// Replaces the audio clock with a time the test advances by hand, for as long as the object lives.
// The installed function holds a pointer to this object, so it must not be copied or moved, and
// the destructor takes the function out again.
struct ManualClock {
    // Starting away from zero means a voice's end has to be worked out from the moment it began.
    double t = 100.0;
    ManualClock() {
        Audio::SetClock([this] { return t; });
    }
    ~ManualClock() { Audio::SetClock(nullptr); }
};

}  // namespace

TEST(AudioClip, WavKnowsItsLengthWithoutADevice) {
    auto clip = tone(0.5f);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
}

namespace {
// A RIFF file from chunks: each {id, body}; bodies of odd size get their pad byte.
std::vector<std::uint8_t> riff(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& chunks,
                               std::size_t cutTo = SIZE_MAX) {
    // The four zero bytes are the RIFF size field, which stays unset. Files expected to load have
    // it too, so the loader cannot rely on it.
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    for (const auto& [id, body] : chunks) {
        out.insert(out.end(), id.begin(), id.end());
        // The size leaves out the pad byte: a 3-byte body is recorded as 3 but takes 4 bytes, and
        // the next chunk starts after the fourth.
        put32(static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        if (body.size() & 1) out.push_back(0);
    }
    // Cutting drops bytes from the end but leaves the chunk sizes as written, so the data chunk
    // then promises more than the file holds.
    if (cutTo < out.size()) out.resize(cutTo);
    return out;
}
// Builds the 16-byte body of a format chunk, low byte first. Stereo 32-bit at 8000 Hz gives a
// block of 8 bytes and 64000 bytes per second. The upper bytes of some fields are fixed at zero,
// so channels, block size and bits must stay below 256 and the rate below 16777216.
std::vector<std::uint8_t> fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    const std::uint32_t bytesPerSec = rate * block;
    return {static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(tag >> 8), static_cast<std::uint8_t>(channels), 0,
            static_cast<std::uint8_t>(rate), static_cast<std::uint8_t>(rate >> 8), static_cast<std::uint8_t>(rate >> 16), 0,
            static_cast<std::uint8_t>(bytesPerSec), static_cast<std::uint8_t>(bytesPerSec >> 8),
            static_cast<std::uint8_t>(bytesPerSec >> 16), static_cast<std::uint8_t>(bytesPerSec >> 24),
            static_cast<std::uint8_t>(block), 0, static_cast<std::uint8_t>(bits), 0};
}
}  // namespace

TEST(AudioClip, WavChunkWalk) {
    // 16000 samples of 2 bytes, which is one second at 16000 Hz.
    const std::vector<std::uint8_t> second16Mono(16000 * 2), odd = {1, 2, 3};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        float length;  // < 0: refused
        int channels;
    };
    // The stereo case has 32000 bytes at 8 per frame, so 4000 frames or 0.5 s at 8000 Hz. The cut
    // file keeps 12 bytes of RIFF header, 24 of format chunk, 8 of data header and 8000 of
    // samples: 4000 samples, or 0.25 s. Data ahead of its format is refused even though the format
    // follows.
    const std::vector<Case> cases = {
        {"odd-sized chunk before the format is skipped with its pad byte",
         riff({{"LIST", odd}, {"fmt ", fmt(1, 1, 16000, 16)}, {"data", second16Mono}}), 1.0f, 1},
        {"stereo float", riff({{"fmt ", fmt(3, 2, 8000, 32)}, {"data", std::vector<std::uint8_t>(8000 * 8 / 2)}}), 0.5f, 2},
        {"a file cut short plays what it holds",
         riff({{"fmt ", fmt(1, 1, 16000, 16)}, {"data", second16Mono}}, 12 + 24 + 8 + 8000), 0.25f, 1},
        {"data before any format", riff({{"data", second16Mono}, {"fmt ", fmt(1, 1, 16000, 16)}}), -1, 0},
        {"compressed (ADPCM) format", riff({{"fmt ", fmt(2, 1, 16000, 4)}, {"data", second16Mono}}), -1, 0},
        {"no data chunk", riff({{"fmt ", fmt(1, 1, 16000, 16)}}), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::LoadFromMemory("t", c.file);
        if (c.length < 0) {
            EXPECT_EQ(clip, nullptr);
            continue;
        }
        // Unlike the expectations, a failure here leaves the whole test, because the lines below
        // would use a null clip.
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), c.length, 1e-4);
        EXPECT_EQ(clip->channels(), c.channels);
    }
}

TEST(AudioClip, RejectsMissingAndGarbage) {
    EXPECT_EQ(AudioClip::LoadFromFile("/nonexistent/x.wav"), nullptr);
    // A valid header with no chunks after it.
    EXPECT_EQ(AudioClip::LoadFromMemory("junk", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}), nullptr);
    EXPECT_EQ(AudioClip::LoadFromMemory("junk", {'O', 'g', 'g', 'S', 1, 2, 3}), nullptr);
    EXPECT_EQ(AudioClip::LoadFromMemory("empty", {}), nullptr);
    // Zero channels would leave no way to turn a sample count into a length.
    EXPECT_EQ(AudioClip::FromPcm16("bad", {1, 2}, 0, 44100), nullptr);
}

TEST(NullAudio, OneShotPlaysForItsLengthLoopUntilStopped) {
    ManualClock clock;
    Audio::Open(Audio::Backend::Null);
    AudioDevice& d = Audio::device();
    EXPECT_TRUE(d.isSilent());
    auto clip = tone(0.25f);
    const VoiceId once = d.play(clip, 1.0f, false);
    const VoiceId looped = d.play(clip, 0.5f, true);
    EXPECT_NE(once, looped);
    clock.t += 0.2;
    EXPECT_TRUE(d.isPlaying(once));
    // Now 0.3 s after the start, past the 0.25 s clip. The looped voice began at the same moment
    // and must go on.
    clock.t += 0.1;
    EXPECT_FALSE(d.isPlaying(once));
    EXPECT_TRUE(d.isPlaying(looped));
    d.stop(looped);
    EXPECT_FALSE(d.isPlaying(looped));
    // Id 0 means that no voice was started, and asking about it is allowed.
    EXPECT_EQ(d.play(nullptr, 1.0f, false), 0u);
    EXPECT_FALSE(d.isPlaying(0));
}

TEST(NullAudio, FinishedVoicesDoNotPileUp) {
    ManualClock clock;
    // The device reads the clock by reference, so the clock is declared first and outlives it.
    NullAudioDevice d([&] { return clock.t; });
    auto clip = tone(0.01f);
    for (int i = 0; i < 1000; ++i) {
        d.play(clip, 1.0f, false);
        // Each 0.01 s clip is over before the next one starts. Nothing here stops or queries a
        // voice, so the device has to drop finished ones by itself. The limit of 100 leaves room
        // for clearing them in batches.
        clock.t += 0.02;
    }
    EXPECT_LT(d.voiceCount(), 100u);
}

TEST(SdlAudio, DummyDriverOpensAndChannelsPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Open(Audio::Backend::Sdl));
    AudioDevice& d = Audio::device();
    EXPECT_FALSE(d.isSilent());
    EXPECT_EQ(d.name(), "sdl:dummy");
    // Long enough that no voice ends by itself while the checks run.
    auto clip = tone(5.0f);
    const VoiceId a = d.play(clip, 1.0f, false);
    const VoiceId b = d.play(clip, 0.3f, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(d.isPlaying(a));
    EXPECT_TRUE(d.isPlaying(b));
    d.stop(a);
    EXPECT_FALSE(d.isPlaying(a));
    EXPECT_TRUE(d.isPlaying(b));
    // A new sound on the freed channel must not revive the old voice.
    const VoiceId c = d.play(clip, 1.0f, false);
    EXPECT_NE(c, a);
    EXPECT_FALSE(d.isPlaying(a));
    // More voices than the initial channel count still all get a channel.
    std::vector<VoiceId> many;
    for (int i = 0; i < 40; ++i) many.push_back(d.play(clip, 0.1f, false));
    for (VoiceId v : many) EXPECT_TRUE(d.isPlaying(v));
    d.stopAll();
    EXPECT_FALSE(d.isPlaying(b));
    Audio::Close();
    // Asks for the device again, since closing puts a silent one in place of the one d refers to.
    EXPECT_TRUE(Audio::device().isSilent());
}

TEST(SdlAudio, MissingDriverFallsBackToSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capture has to begin before Open, which prints the message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Audio::Open(Audio::Backend::Sdl));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Audio::device().isSilent());
    EXPECT_NE(err.find("no audio device"), std::string::npos);
    // The first line break must also be the last character, so exactly one line was printed. Empty
    // output would pass this comparison too, and the check above rules that out.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    // The environment outlives this test, so a driver that works is put back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The game's own clips as the build makes them: each one the asset index lists is Ogg Vorbis
// of the listed length, and the desktop's mixer decodes and plays it.
TEST(SdlAudio, PackagedOggClipsPlayAtTheirIndexedLength) {
    const char* env = std::getenv("TL_ASSET_DIR");
    const std::string root = env ? env : TL_SOURCE_DIR "/assets";
    std::ifstream index(std::filesystem::path(root) / "Sound" / "README.txt");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Open(Audio::Backend::Sdl));
    // Held until the device closes, which frees what it decoded for them.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (std::string line; std::getline(index, line);) {
        const std::size_t space = line.find(' ');
        if (line.rfind("Sound/", 0) != 0 && line.rfind("sound/", 0) != 0) continue;
        if (space == std::string::npos) continue;
        const std::string path = line.substr(0, space);
        SCOPED_TRACE(path);
        const auto file = std::filesystem::path(root) / (path + ".ogg");
        const auto clip = AudioClip::LoadFromFile(file);
        ASSERT_TRUE(clip) << file;
        EXPECT_EQ(std::string(clip->bytes().begin(), clip->bytes().begin() + 4), "OggS");
        EXPECT_NEAR(clip->length(), std::stof(line.substr(space)), 0.001f);
        const VoiceId voice = Audio::device().play(clip, 0.0f, false);
        EXPECT_NE(voice, 0u) << "the mixer could not decode it";
        Audio::device().stop(voice);
        clips.push_back(clip);
    }
    EXPECT_EQ(clips.size(), 16u);
    Audio::Close();
}

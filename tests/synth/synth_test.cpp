#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "LoopSeam.h"
#include "catalogue.h"
#include "song.h"
#include "voices.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(TL_SOURCE_DIR) / "assets";

std::vector<uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Renders the whole catalogue once and holds every clip to the rules a game sound must keep,
// and the committed index to what the tool makes now.
TEST(SynthCatalogue, ClipsAreCleanAndLoopableAndTheIndexIsCurrent) {
  std::vector<synth::Pcm16> rendered;
  for (const auto& clip : synth::catalogue()) {
    SCOPED_TRACE(clip.path);
    const synth::Pcm16 pcm = clip.render();
    EXPECT_EQ(pcm.rate, 44100);
    const auto peak = *std::max_element(pcm.samples.begin(), pcm.samples.end(),
                                        [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(peak), 32767 * 95 / 100) << "no headroom";
    EXPECT_GT(std::abs(peak), 32767 / 10) << "barely audible";
    if (clip.loops) {
      EXPECT_EQ(pcm.channels, 2);
      expectSeamlessLoop(pcm, clip.path);
    } else {
      EXPECT_EQ(pcm.channels, 1);
      EXPECT_LT(pcm.seconds(), 2.5) << "effects stay short";
      EXPECT_LE(std::abs(pcm.samples.front()), 16) << "click at the start";
      EXPECT_LE(std::abs(pcm.samples.back()), 16) << "click at the end";
    }
    rendered.push_back(pcm);
  }
  const std::string readme = synth::readmeText(synth::catalogue(), rendered);
  EXPECT_EQ(readFile(kAssets / synth::kReadmeFile), std::vector<uint8_t>(readme.begin(), readme.end()))
      << "run synth --out assets (or build the sounds target)";
}

TEST(SynthCatalogue, RenderingTwiceInOneProcessGivesTheSameSamples) {
  // Catches state that leaks from one render into the next (a shared generator).
  const auto first = synth::sfxDeath();
  const auto coin = synth::sfxCoin();
  EXPECT_EQ(synth::sfxDeath().samples, first.samples);
  EXPECT_EQ(synth::sfxCoin().samples, coin.samples);
}

TEST(SynthCatalogue, ButtonAndKeyLiveInTheLowerCaseFolder) {
  for (const auto& clip : synth::catalogue()) {
    const bool lower = clip.path == "sound/button" || clip.path == "sound/key";
    EXPECT_EQ(clip.path.rfind(lower ? "sound/" : "Sound/", 0), 0u) << clip.path;
  }
}

TEST(SynthSong, TempoMustGiveWholeSamplesPerStep) {
  synth::Song song;
  song.bpm = 120.0;  // 5512.5 samples per sixteenth at 44100 Hz
  EXPECT_THROW(synth::samplesPerStep(song), std::invalid_argument);
  song.bpm = 150.0;
  EXPECT_EQ(synth::samplesPerStep(song), 4410u);
  EXPECT_EQ(synth::loopFrames(song), 4410u * 16 * 8);
}

TEST(SynthSong, NoteHeldAcrossTheEndWrapsOntoTheStart) {
  // A pad held over the last bar line is the hardest seam: without wrapping its
  // tail the loop would restart in silence mid-note.
  synth::Song song;
  song.bpm = 150.0;
  song.bars = 1;
  song.echo.wet = 0.0f;
  synth::ToneParams pad;
  pad.wave = synth::Wave::Triangle;
  pad.amp = {0.05, 0.1, 0.8, 0.2};
  synth::Track track;
  track.voice = [pad](double hz, float v, double gate, uint64_t seed) {
    return synth::renderTone(pad, 44100, hz, v, gate, seed);
  };
  track.notes = {{12, 8, 57, 1.0f}};  // starts on the last beat, ends a beat into the next loop
  song.tracks = {track};
  const auto pcm = synth::toPcm16(synth::renderSong(song), 44100);
  ASSERT_EQ(pcm.frames(), synth::loopFrames(song));
  EXPECT_GT(std::abs(channelSample(pcm, 0, 0)), 100) << "the tail did not reach the start";
  expectSeamlessLoop(pcm, "pad");
}

TEST(SynthWav, SameAudioToleratesRoundingButNotChange) {
  synth::Pcm16 a;
  a.samples = {0, 100, -100, 2000};
  synth::Pcm16 b = a;
  b.samples[1] += 2;
  EXPECT_TRUE(synth::sameAudio(a, b, 2));
  b.samples[3] += 3;
  EXPECT_FALSE(synth::sameAudio(a, b, 2));
  b = a;
  b.samples.push_back(0);
  EXPECT_FALSE(synth::sameAudio(a, b, 2));
  b = a;
  b.rate = 22050;
  EXPECT_FALSE(synth::sameAudio(a, b, 2));
}

TEST(SynthWav, RoundTripsAndRefusesDamagedFiles) {
  synth::Pcm16 pcm;
  pcm.rate = 22050;
  pcm.channels = 2;
  pcm.samples = {0, -32767, 32767, 5, -5, 0};
  auto bytes = synth::encodeWav(pcm);
  ASSERT_EQ(bytes.size(), synth::kWavHeaderSize + 12);
  const auto back = synth::decodeWav(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, 22050);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->samples, pcm.samples);

  std::string why;
  auto truncated = bytes;
  truncated.pop_back();
  EXPECT_FALSE(synth::decodeWav(truncated, &why));
  EXPECT_FALSE(why.empty());
  auto eightBit = bytes;
  eightBit[34] = 8;
  EXPECT_FALSE(synth::decodeWav(eightBit));
}

TEST(SynthDsp, SaturatesInsteadOfWrapping) {
  EXPECT_EQ(synth::toPcm16(1.5f), 32767);
  EXPECT_EQ(synth::toPcm16(-1.5f), -32767);
  EXPECT_EQ(synth::toPcm16(0.0f), 0);
}

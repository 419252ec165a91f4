#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "LoopSeam.h"
#include "catalogue.h"
#include "ogg.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(TL_SOURCE_DIR) / "assets";

std::vector<uint8_t> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<synth::Pcm16> decodeOgg(const std::vector<uint8_t>& bytes) {
  int channels = 0, rate = 0;
  short* samples = nullptr;
  const int frames =
      stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &samples);
  if (frames <= 0 || !samples) return std::nullopt;
  synth::Pcm16 pcm;
  pcm.rate = rate;
  pcm.channels = channels;
  pcm.samples.assign(samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(samples);
  return pcm;
}

// Energy of the difference against the energy of the clip, in decibels: a lossy codec keeps
// the waveform, a swapped channel, shifted start or foreign clip does not.
double signalToNoise(const synth::Pcm16& original, const synth::Pcm16& decoded) {
  double signal = 0, noise = 0;
  for (std::size_t i = 0; i < original.samples.size(); ++i) {
    const double s = original.samples[i], d = decoded.samples[i] - s;
    signal += s * s;
    noise += d * d;
  }
  return 10.0 * std::log10(signal / std::max(noise, 1.0));
}

double rms(const synth::Pcm16& pcm) {
  double sum = 0;
  for (int16_t s : pcm.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(pcm.samples.size()));
}

}  // namespace

// What the game and the page load: every clip of the catalogue as Ogg Vorbis in the asset
// folder, with exactly the rendered length (a loop that grew or shrank would stutter at its
// seam), and close to what was rendered.
TEST(SynthOgg, PackagedClipsAreOggOfTheRenderedLengthAndSound) {
  std::size_t total = 0;
  for (const auto& clip : synth::catalogue()) {
    SCOPED_TRACE(clip.path);
    const auto file = kAssets / synth::clipFile(clip);
    const auto bytes = readFile(file);
    ASSERT_GE(bytes.size(), 4u) << file << " is missing: build the sounds target";
    EXPECT_EQ(std::memcmp(bytes.data(), "OggS", 4), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file).replace_extension(".wav")));
    total += bytes.size();

    const synth::Pcm16 pcm = clip.render();
    const auto decoded = decodeOgg(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rate, pcm.rate);
    EXPECT_EQ(decoded->channels, pcm.channels);
    ASSERT_EQ(decoded->frames(), pcm.frames());
    EXPECT_GT(signalToNoise(pcm, *decoded), 10.0);
    EXPECT_NEAR(20.0 * std::log10(rms(*decoded) / rms(pcm)), 0.0, 1.0) << "level in dB";
    if (clip.loops) expectSeamlessLoop(*decoded, clip.path);
  }
  // What the compression is for: the page sends these to every player.
  EXPECT_LT(total, 1024u * 1024u);
}

TEST(SynthOgg, EncodingIsReproducibleAndRefusesNoAudio) {
  const synth::Pcm16 coin = synth::sfxCoin();
  const auto once = synth::encodeOgg(coin, synth::kEffectQuality, 7);
  ASSERT_FALSE(once.empty());
  EXPECT_EQ(synth::encodeOgg(coin, synth::kEffectQuality, 7), once);
  EXPECT_NE(synth::encodeOgg(coin, synth::kEffectQuality, 8), once) << "the serial is in every page";
  EXPECT_NE(synth::streamSerial("Sound/Coin"), synth::streamSerial("sound/Coin"));

  synth::Pcm16 none = coin;
  none.channels = 0;
  EXPECT_TRUE(synth::encodeOgg(none, synth::kEffectQuality, 7).empty());
}

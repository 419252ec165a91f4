#pragma once
// 16-bit PCM WAV files: the one format the game's clips are stored in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

struct Pcm16 {
  int rate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

constexpr std::size_t kWavHeaderSize = 44;

// Rounds to the nearest step and saturates; the synthesiser never relies on wrap-around.
int16_t toPcm16(float x);
// Interleaves one buffer per channel; all channels must have the same length.
Pcm16 toPcm16(const std::vector<Buffer>& channels, int rate);

std::vector<uint8_t> encodeWav(const Pcm16& audio);
// Reads the canonical layout encodeWav writes (RIFF, fmt, data); anything else is
// refused with a reason, so a hand-edited or truncated file is caught.
std::optional<Pcm16> decodeWav(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

// Same rate, layout and length, every sample within `tolerance` steps. A libm
// that rounds one transcendental differently moves a sample by a step; a changed
// sound moves thousands of them by far more.
bool sameAudio(const Pcm16& a, const Pcm16& b, int tolerance);

}  // namespace synth

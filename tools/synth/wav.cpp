/*
 * Converts float channel buffers to interleaved 16-bit samples, and those samples to and from WAV
 * bytes. Rendered audio passes through toPcm16 and then encodeWav; stored files come back through
 * decodeWav, and sameAudio compares the two sample sets. The writer and reader share one fixed
 * 44-byte header, so the offsets read in decodeWav must follow the order of the puts in encodeWav.
 * Change one and the other has to change with it.
 */
#include "wav.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace synth {

// The range is symmetric: 1.0 gives 32767 and -1.0 gives -32767, so -32768 is never produced.
// Clamping happens before the cast because an out-of-range double has no defined int16_t value.
int16_t toPcm16(float x) {
  const double v = std::nearbyint(static_cast<double>(x) * 32767.0);
  if (v > 32767.0) return 32767;
  if (v < -32767.0) return -32767;
  return static_cast<int16_t>(v);
}

Pcm16 toPcm16(const std::vector<Buffer>& channels, int rate) {
  Pcm16 out;
  out.rate = rate;
  out.channels = static_cast<int>(channels.size());
  // No channels gives an empty clip with a channel count of 0, and it also keeps front() below
  // from being called on an empty vector.
  if (channels.empty()) return out;
  const std::size_t n = channels.front().size();
  for (const Buffer& c : channels) {
    if (c.size() != n) throw std::invalid_argument("channels differ in length");
  }
  out.samples.reserve(n * channels.size());
  // Frames form the outer loop, so stereo comes out as L0 R0 L1 R1.
  for (std::size_t i = 0; i < n; ++i) {
    for (const Buffer& c : channels) out.samples.push_back(toPcm16(c[i]));
  }
  return out;
}

namespace {

// Bytes are written low first by shifting, as WAV requires, whatever the host's byte order: 44100
// (0xAC44) becomes 44 AC.
void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

void putTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// There is no bounds check here; callers must know that at + 1 is inside the vector.
uint32_t get16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8);
}

uint32_t get32(const std::vector<uint8_t>& b, std::size_t at) {
  return get16(b, at) | (get16(b, at + 2) << 16);
}

bool tagIs(const std::vector<uint8_t>& b, std::size_t at, const char* tag) {
  for (int i = 0; i < 4; ++i) {
    if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
  }
  return true;
}

std::optional<Pcm16> fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> encodeWav(const Pcm16& audio) {
  const auto dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
  const auto channels = static_cast<uint32_t>(audio.channels);
  const auto rate = static_cast<uint32_t>(audio.rate);
  std::vector<uint8_t> b;
  b.reserve(kWavHeaderSize + dataBytes);
  putTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 + dataBytes - 8.
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // integer PCM
  put16(b, channels);
  put32(b, rate);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  put32(b, rate * channels * 2);
  put16(b, channels * 2);
  put16(b, 16);
  putTag(b, "data");
  put32(b, dataBytes);
  for (int16_t s : audio.samples) put16(b, static_cast<uint16_t>(s));
  return b;
}

std::optional<Pcm16> decodeWav(const std::vector<uint8_t>& bytes, std::string* error) {
  // This test has to come first: the fixed-offset reads below reach byte 43, and it also keeps the
  // size subtractions from wrapping below zero.
  if (bytes.size() < kWavHeaderSize) return fail(error, "shorter than a WAV header");
  if (!tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) return fail(error, "not RIFF/WAVE");
  if (get32(bytes, 4) != bytes.size() - 8) return fail(error, "RIFF size does not match the file");
  if (!tagIs(bytes, 12, "fmt ") || get32(bytes, 16) != 16) return fail(error, "no plain fmt chunk");
  if (get16(bytes, 20) != 1) return fail(error, "not integer PCM");
  const uint32_t channels = get16(bytes, 22);
  const uint32_t rate = get32(bytes, 24);
  if (channels < 1 || channels > 2) return fail(error, "not mono or stereo");
  if (rate == 0) return fail(error, "sample rate is zero");
  if (get16(bytes, 34) != 16) return fail(error, "not 16-bit");
  if (get16(bytes, 32) != channels * 2 || get32(bytes, 28) != rate * channels * 2) {
    return fail(error, "block align or byte rate inconsistent");
  }
  if (!tagIs(bytes, 36, "data")) return fail(error, "no data chunk after fmt");
  const uint32_t dataBytes = get32(bytes, 40);
  if (dataBytes != bytes.size() - kWavHeaderSize) return fail(error, "data size does not match");
  // Six data bytes in a stereo file would be one and a half frames, so they are refused. Zero data
  // bytes pass and give an empty clip.
  if (dataBytes % (channels * 2) != 0) return fail(error, "partial sample frame");
  Pcm16 out;
  out.rate = static_cast<int>(rate);
  out.channels = static_cast<int>(channels);
  out.samples.resize(dataBytes / 2);
  for (std::size_t i = 0; i < out.samples.size(); ++i) {
    // Going through uint16_t brings back the sign: 0xFFFF becomes -1.
    out.samples[i] = static_cast<int16_t>(static_cast<uint16_t>(get16(bytes, kWavHeaderSize + 2 * i)));
  }
  return out;
}

bool sameAudio(const Pcm16& a, const Pcm16& b, int tolerance) {
  // Equal lengths are settled first, because the loop indexes b by a's size.
  if (a.rate != b.rate || a.channels != b.channels || a.samples.size() != b.samples.size()) return false;
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    // Both samples are promoted to int before subtracting, so even 32767 - (-32768) does not
    // overflow.
    if (std::abs(a.samples[i] - b.samples[i]) > tolerance) return false;
  }
  return true;
}

}  // namespace synth

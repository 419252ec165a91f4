#include "song.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace synth {

std::size_t samplesPerStep(const Song& song) {
  const double exact = song.rate * 60.0 / (song.bpm * song.stepsPerBeat);
  const double whole = std::round(exact);
  if (whole < 1.0 || std::fabs(exact - whole) > 1e-9) {
    throw std::invalid_argument("tempo does not give a whole number of samples per step");
  }
  return static_cast<std::size_t>(whole);
}

std::size_t loopFrames(const Song& song) {
  return samplesPerStep(song) * static_cast<std::size_t>(song.stepsPerBeat * song.beatsPerBar * song.bars);
}

void addWrapped(Buffer& loop, const Buffer& src, std::size_t start, float gain) {
  const std::size_t n = loop.size();
  if (n == 0) return;
  std::size_t at = start % n;
  for (float s : src) {
    loop[at] += s * gain;
    if (++at == n) at = 0;
  }
}

namespace {

// Sidechain shape: dips within 4 ms of each beat and recovers fully by the next,
// so it is periodic in the beat and never steps.
float duckShape(std::size_t posInBeat, std::size_t beat, int rate) {
  const double attack = 0.004 * rate;
  const double p = static_cast<double>(posInBeat);
  if (p < attack) return static_cast<float>(p / attack);
  const double u = (p - attack) / (static_cast<double>(beat) - attack);
  const double v = 1.0 - u;
  return static_cast<float>(v * v * v * v);
}

void runEcho(const Song& song, const Buffer& send, Buffer& left, Buffer& right) {
  const std::size_t n = send.size();
  const std::size_t d = samplesPerStep(song) * static_cast<std::size_t>(song.echo.steps);
  if (d == 0 || n == 0) return;
  Buffer lineL(d, 0.0f), lineR(d, 0.0f);
  OnePole dampL(song.rate, song.echo.dampHz), dampR(song.rate, song.echo.dampHz);
  std::size_t at = 0;
  // Feed the loop through three times and keep only the last pass: by then the
  // echoes of the end have reached the start exactly as they will on every repeat.
  constexpr int kPasses = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const float outL = lineL[at];
      const float outR = lineR[at];
      // Ping-pong: the send enters on the left, each repeat crosses over.
      lineL[at] = send[i] + song.echo.feedback * dampR.lowpass(outR);
      lineR[at] = song.echo.feedback * dampL.lowpass(outL);
      if (++at == d) at = 0;
      if (pass == kPasses - 1) {
        left[i] += outL * song.echo.wet;
        right[i] += outR * song.echo.wet;
      }
    }
  }
}

}  // namespace

std::vector<Buffer> renderSong(const Song& song) {
  const std::size_t step = samplesPerStep(song);
  const std::size_t n = loopFrames(song);
  const std::size_t beat = step * static_cast<std::size_t>(song.stepsPerBeat);
  Buffer left(n, 0.0f), right(n, 0.0f), send(n, 0.0f);
  uint64_t seed = 1;
  for (const Track& track : song.tracks) {
    Buffer bus(n, 0.0f);
    for (const Note& note : track.notes) {
      const double gate = static_cast<double>(note.length * step) / song.rate;
      const Buffer sound = track.voice(midiToHz(note.pitch), note.velocity, gate, seed++);
      addWrapped(bus, sound, static_cast<std::size_t>(note.step) * step, 1.0f);
    }
    if (track.duck > 0.0f) {
      for (std::size_t i = 0; i < n; ++i) bus[i] *= 1.0f - track.duck * duckShape(i % beat, beat, song.rate);
    }
    const double angle = (track.pan + 1.0) * kPi / 4.0;
    const auto gl = static_cast<float>(std::cos(angle) * track.gain);
    const auto gr = static_cast<float>(std::sin(angle) * track.gain);
    for (std::size_t i = 0; i < n; ++i) {
      left[i] += bus[i] * gl;
      right[i] += bus[i] * gr;
      send[i] += bus[i] * track.gain * track.delaySend;
    }
  }
  runEcho(song, send, left, right);

  // Master: gentle saturation to tame peaks, then DC out by subtracting the mean
  // (a constant shift keeps the loop seamless, a filter would not), then level.
  std::vector<Buffer> out{std::move(left), std::move(right)};
  float peak = 0.0f;
  for (const Buffer& c : out) peak = std::max(peak, peakOf(c));
  const float norm = peak > 0.0f ? 1.0f / peak : 1.0f;
  const float g = song.glue;
  for (Buffer& c : out) {
    double sum = 0.0;
    for (float& s : c) {
      s = std::tanh(s * norm * g) / std::tanh(g);
      sum += s;
    }
    const auto mean = static_cast<float>(sum / static_cast<double>(n));
    for (float& s : c) s -= mean;
  }
  peak = 0.0f;
  for (const Buffer& c : out) peak = std::max(peak, peakOf(c));
  if (peak > 0.0f) {
    for (Buffer& c : out) {
      for (float& s : c) s *= song.peak / peak;
    }
  }
  return out;
}

}  // namespace synth

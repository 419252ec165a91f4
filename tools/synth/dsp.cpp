/*
 * Turns pitch, time and cutoff values into samples, then reshapes finished buffers in place.
 * Oscillator, Svf and OnePole carry state between calls, so an instance should serve one signal
 * and be called once per sample, in order. The envelope and sweep functions keep no state and can
 * be evaluated at whatever time is wanted. Sample positions come from secondsToSamples, so layers
 * and fades round alike.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The multiplication spreads neighbouring seeds such as 21 and 22 far apart; unsigned overflow
// simply wraps.
Rng::Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

uint32_t Rng::next() {
  // PCG-style step: an LCG with an output permutation; plenty for audio noise.
  m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
  const auto xorshifted = static_cast<uint32_t>(((m_state >> 18u) ^ m_state) >> 27u);
  const auto rot = static_cast<uint32_t>(m_state >> 59u);
  // The mask matters when rot is 0: a shift by 32 would be undefined, whereas a shift by 0 leaves
  // the value intact.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Rng::unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }

float Rng::bipolar() { return unit() * 2.0f - 1.0f; }

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::size_t secondsToSamples(double seconds, int rate) {
  if (seconds <= 0.0) return 0;
  // Rounds, since a product just under 3087 would otherwise lose a sample.
  return static_cast<std::size_t>(std::llround(seconds * rate));
}

namespace {

// Residual that smooths a unit step at phase 0 over one sample on each side.
double polyBlep(double t, double dt) {
  // Just after the jump the residual climbs from -1 to 0; just before it, from 0 to 1. With dt = 0
  // neither branch is taken, so nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, int rate, uint64_t seed)
    : m_wave(wave), m_rate(rate), m_rng(seed) {}

float Oscillator::next(double hz) {
  // At most half a cycle per sample, so the single subtraction at the phase wrap is enough.
  const double dt = std::clamp(hz / m_rate, 0.0, 0.5);
  const double p = m_phase;
  double out = 0.0;
  switch (m_wave) {
    case Wave::Sine:
      out = std::sin(2.0 * kPi * p);
      break;
    case Wave::Triangle:
      out = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
      break;
    case Wave::Saw:
      // Subtracted because the saw drops at the wrap; the square adds it for its rising edge and
      // subtracts it for the falling one.
      out = 2.0 * p - 1.0 - polyBlep(p, dt);
      break;
    case Wave::Square: {
      const double w = std::clamp(m_width, 0.05, 0.95);
      out = p < w ? 1.0 : -1.0;
      out += polyBlep(p, dt);
      // Phase since the falling edge, wrapped into range: p = 0.1 with w = 0.3 gives 0.8.
      double q = p - w;
      if (q < 0.0) q += 1.0;
      out -= polyBlep(q, dt);
      // A pulse of width w has a mean of 2w - 1; take it out so narrow pulses add no DC.
      out -= 2.0 * w - 1.0;
      break;
    }
    case Wave::Noise:
      out = m_rng.bipolar();
      break;
  }
  m_phase += dt;
  if (m_phase >= 1.0) m_phase -= 1.0;
  return static_cast<float>(out);
}

namespace {

double gateLevel(const Adsr& env, double t) {
  const double a = std::max(env.attack, kMinAttack);
  if (t < a) return t / a;
  const double d = std::max(env.decay, 1e-4);
  if (t < a + d) {
    // Squaring makes the decay steep first and flat at the end: halfway to a sustain of 0.7 the
    // level is 0.775.
    const double u = 1.0 - (t - a) / d;
    return env.sustain + (1.0 - env.sustain) * u * u;
  }
  return env.sustain;
}

}  // namespace

double envelopeAt(const Adsr& env, double t, double gate) {
  if (t <= 0.0) return 0.0;
  const double r = std::max(env.release, kMinRelease);
  if (t < gate) return gateLevel(env, t);
  const double u = (t - gate) / r;
  if (u >= 1.0) return 0.0;
  const double v = 1.0 - u;
  // Releases from the level reached at the gate, so a note let go during its attack does not jump.
  return gateLevel(env, gate) * v * v;
}

double envelopeLength(const Adsr& env, double gate) {
  return std::max(gate, 0.0) + std::max(env.release, kMinRelease);
}

double expSweep(double f0, double f1, double t, double time) {
  if (time <= 0.0 || t >= time) return f1;
  if (t <= 0.0) return f0;
  // Equal times give equal ratios: 200 to 800 passes 400 halfway. Both ends must be nonzero and of
  // the same sign.
  return f0 * std::pow(f1 / f0, t / time);
}

Svf::Svf(int rate) : m_rate(rate) { set(1000.0, 0.707); }

void Svf::set(double hz, double q) {
  // Stays below half the rate, where tan() blows up. The filter memory is left untouched, so a
  // sweep continues smoothly.
  const double fc = std::clamp(hz, 10.0, m_rate * 0.45);
  const double g = std::tan(kPi * fc / m_rate);
  m_k = 1.0 / std::max(q, 0.05);
  m_a1 = 1.0 / (1.0 + g * (g + m_k));
  m_a2 = g * m_a1;
  m_a3 = g * m_a2;
}

Svf::Out Svf::process(float x) {
  const double v3 = x - m_ic2;
  const double v1 = m_a1 * m_ic1 + m_a2 * v3;
  const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
  m_ic1 = 2.0 * v1 - m_ic1;
  m_ic2 = 2.0 * v2 - m_ic2;
  // v2 is the low output and v1 the band; the high output is what remains of the input.
  return {static_cast<float>(v2), static_cast<float>(v1),
          static_cast<float>(x - m_k * v1 - v2)};
}

OnePole::OnePole(int rate, double hz) : m_coef(1.0 - std::exp(-2.0 * kPi * hz / rate)) {}

float OnePole::lowpass(float x) {
  m_state += m_coef * (x - m_state);
  return static_cast<float>(m_state);
}

void fadeEdges(Buffer& buffer, int rate, double inSeconds, double outSeconds) {
  const std::size_t n = buffer.size();
  if (n == 0) return;
  // At least one sample, so even a zero-length fade silences the edge, and no more than the buffer
  // holds.
  const std::size_t fin = std::min(n, std::max<std::size_t>(1, secondsToSamples(inSeconds, rate)));
  const std::size_t fout = std::min(n, std::max<std::size_t>(1, secondsToSamples(outSeconds, rate)));
  for (std::size_t i = 0; i < fin; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fin);
    buffer[i] = static_cast<float>(buffer[i] * g);
  }
  for (std::size_t i = 0; i < fout; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fout);
    buffer[n - 1 - i] = static_cast<float>(buffer[n - 1 - i] * g);
  }
}

void removeDc(Buffer& buffer, int rate, double hz) {
  OnePole lp(rate, hz);
  for (float& s : buffer) s = lp.highpass(s);
}

float peakOf(const Buffer& buffer) {
  float peak = 0.0f;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

void scaleToPeak(Buffer& buffer, float peak) {
  const float p = peakOf(buffer);
  // A silent buffer stays as it is; scaling it would divide by zero.
  if (p <= 0.0f) return;
  const float g = peak / p;
  for (float& s : buffer) s *= g;
}

void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

float softClip(float x) { return std::tanh(x); }

}  // namespace synth

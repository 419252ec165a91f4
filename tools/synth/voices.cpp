/*
 * Renders single notes by synthesis: a tone built from oscillators, filter and envelope, and drums
 * built from sine sweeps and shaped noise. Each function works out how long its sound lasts, then
 * fills a buffer of that length one sample at a time. Oscillator phase, filter memory and random
 * state live inside the call, so notes do not influence each other and can be rendered in any
 * order. Noise comes from the seed passed in, or from a fixed one in the kick. The drum envelopes
 * ramp up from zero and fall to zero at the buffer's end, so a note mixed into a song adds no
 * click at either edge.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The signal runs oscillators, filter, drive, then envelope and velocity. With the level applied
// last, a quiet note is driven as hard as a loud one and keeps the same timbre.
Buffer renderTone(const ToneParams& p, int rate, double hz, float velocity, double gate,
                  uint64_t seed) {
  const std::size_t n = secondsToSamples(envelopeLength(p.amp, gate), rate);
  Buffer out(n, 0.0f);
  Oscillator osc1(p.wave, rate, seed);
  Oscillator osc2(p.wave2, rate, seed + 17);
  osc2.setPhase(0.37);  // a fixed offset so the two oscillators do not start in phase
  Svf filter(rate);
  // Key tracking is measured from 261.63 Hz (middle C). With cutoff 2000 and keyTrack 1, a note an
  // octave up gets 4000; keyTrack 0 leaves 2000 for every pitch.
  const double base = p.cutoff * std::pow(hz / 261.63, p.keyTrack);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double semis = 0.0;
    // The offset shrinks exponentially: a glide of 12 starts an octave high and is about 4.4
    // semitones high after glideTime. The floor of 1e-4 keeps a zero glideTime from dividing by
    // zero.
    if (p.glide != 0.0) semis += p.glide * std::exp(-t / std::max(p.glideTime, 1e-4));
    if (p.vibratoDepth > 0.0 && t > p.vibratoDelay) {
      const double fadeIn = std::min(1.0, (t - p.vibratoDelay) / 0.15);
      // The sine is timed from the end of the delay, so it starts at zero and the pitch does not
      // jump when vibrato sets in.
      semis += p.vibratoDepth * fadeIn * std::sin(2.0 * kPi * p.vibratoRate * (t - p.vibratoDelay));
    }
    const double f = hz * std::pow(2.0, semis / 12.0);
    if (p.pwmDepth > 0.0) {
      osc1.setPulseWidth(p.pulseWidth + p.pwmDepth * std::sin(2.0 * kPi * p.pwmRate * t));
    } else {
      osc1.setPulseWidth(p.pulseWidth);
    }
    double s = osc1.next(f);
    if (p.mix2 > 0.0) {
      // A crossfade rather than a sum, so raising mix2 does not raise the overall level.
      s = s * (1.0 - p.mix2) + p.mix2 * osc2.next(f * std::pow(2.0, p.detune2 / 12.0));
    }
    if (p.filter) {
      // Coefficients every 16 samples: a sweep this coarse is still inaudibly smooth.
      if ((i & 15u) == 0) {
        // Sample 0 passes the test above, so the filter has its coefficients before it first runs.
        // A filterEnv of 2 opens at four times the base cutoff and falls back towards it.
        const double octaves = p.filterEnv * std::exp(-t / std::max(p.filterDecay, 1e-4));
        filter.set(base * std::pow(2.0, octaves), p.resonance);
      }
      s = filter.process(static_cast<float>(s)).low;
    }
    // Dividing by tanh of the drive factor maps an input of 1 back to 1, so drive changes the
    // shape and not the peak.
    if (p.drive > 0.0) s = std::tanh(s * (1.0 + p.drive)) / std::tanh(1.0 + p.drive);
    out[i] = static_cast<float>(s * envelopeAt(p.amp, t, gate) * velocity);
  }
  return out;
}

Buffer renderKick(const KickParams& p, int rate, float velocity) {
  const double length = p.decay * 2.2;
  const std::size_t n = secondsToSamples(length, rate);
  Buffer out(n, 0.0f);
  double phase = 0.0;
  // The fixed seed makes the click identical on every hit.
  Rng rng(7);
  OnePole clickTone(rate, 5000.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double f = p.endHz + (p.startHz - p.endHz) * std::exp(-t / p.pitchTime);
    // The frequency changes on every sample, so phase is accumulated; sin(2 * pi * f * t) with a
    // moving f would give the wrong pitch.
    phase += f / rate;
    const double body = std::sin(2.0 * kPi * phase);
    // Hold, then a curved fall that lands on zero at the end of the buffer.
    const double u = t / length;
    const double amp = std::min(1.0, t / 0.0015) * std::pow(1.0 - u, 2.0) * std::exp(-t / p.decay * 0.8);
    const double clickEnv = std::exp(-t / 0.004);
    const double click = clickTone.lowpass(rng.bipolar()) * clickEnv * p.click;
    // The click has its own 0.8 ms ramp, shorter than the body's 1.5 ms, so it is heard first.
    double s = body * amp + click * std::min(1.0, t / 0.0008);
    s = std::tanh(s * p.drive) / std::tanh(p.drive);
    out[i] = static_cast<float>(s * velocity);
  }
  return out;
}

Buffer renderSnare(const SnareParams& p, int rate, float velocity, uint64_t seed) {
  // With the defaults this is 0.16 * 3.5 = 0.56 s. The exponential is still near 0.03 there, so
  // the linear tail factor brings it to zero.
  const double length = std::max(p.toneDecay, p.noiseDecay) * 3.5;
  const std::size_t n = secondsToSamples(length, rate);
  Buffer out(n, 0.0f);
  Rng rng(seed);
  Svf band(rate);
  band.set(p.noiseHz, 0.8);
  OnePole low(rate, 180.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double tail = 1.0 - t / length;
    // The pitch starts at 1.5 times toneHz, 277.5 Hz for the default 185, and settles with a 10 ms
    // time constant.
    const double f = p.toneHz * (1.0 + 0.5 * std::exp(-t / 0.01));
    phase += f / rate;
    const double tone = std::sin(2.0 * kPi * phase) * std::exp(-t / p.toneDecay);
    const float noise = rng.bipolar();
    const Svf::Out b = band.process(noise);
    // Noise minus its own lowpass is a highpass, which adds air above the band around noiseHz.
    const double hiss = (b.band + 0.5 * (noise - low.lowpass(noise))) * std::exp(-t / p.noiseDecay);
    const double s = (p.toneMix * tone + (1.0 - p.toneMix) * hiss) * std::min(1.0, t / 0.001) * tail;
    out[i] = static_cast<float>(s * velocity);
  }
  return out;
}

Buffer renderClap(int rate, float velocity, uint64_t seed) {
  const double length = 0.32;
  const std::size_t n = secondsToSamples(length, rate);
  Buffer out(n, 0.0f);
  Rng rng(seed);
  Svf band(rate);
  band.set(1300.0, 1.4);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Three quick slaps before the body: the hands of a crowd, not of one person.
    double env = 0.0;
    for (int k = 0; k < 3; ++k) {
      const double tk = t - 0.009 * k;
      // Slaps start at 0, 9 and 18 ms. Taking the maximum instead of the sum keeps overlapping
      // tails from pushing the envelope above 1.
      if (tk >= 0.0) env = std::max(env, std::exp(-tk / 0.005));
    }
    if (t > 0.027) env = std::max(env, 0.8 * std::exp(-(t - 0.027) / 0.07));
    env *= std::min(1.0, t / 0.0008) * (1.0 - t / length);
    out[i] = static_cast<float>(band.process(rng.bipolar()).band * env * 2.2 * velocity);
  }
  return out;
}

Buffer renderHat(int rate, float velocity, double decay, double brightHz, uint64_t seed) {
  const double length = decay * 4.0;
  const std::size_t n = secondsToSamples(length, rate);
  Buffer out(n, 0.0f);
  Rng rng(seed);
  // Six detuned squares at inharmonic ratios give the metallic ring under the hiss.
  static constexpr double kRatios[6] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
  // Staggered starting phases keep the six squares from all switching together on the first
  // samples.
  double phases[6] = {0, 0.1, 0.2, 0.3, 0.4, 0.5};
  Svf high(rate);
  high.set(brightHz, 0.9);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double metal = 0.0;
    for (int k = 0; k < 6; ++k) {
      phases[k] += 410.0 * kRatios[k] / rate;
      // Phase stays in [0, 1), which the half-cycle test below needs.
      phases[k] -= std::floor(phases[k]);
      metal += phases[k] < 0.5 ? 1.0 : -1.0;
    }
    // Six squares in step reach 6 * 0.09 = 0.54, about the weight given to the noise.
    const double x = 0.55 * rng.bipolar() + 0.09 * metal;
    const double env = std::exp(-t / decay) * std::min(1.0, t / 0.0005) * (1.0 - t / length);
    out[i] = static_cast<float>(high.process(static_cast<float>(x)).high * env * velocity);
  }
  return out;
}

}  // namespace synth

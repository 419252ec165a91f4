#pragma once
// Instrument voices: a general subtractive tone and a small drum kit. Each call
// renders one note, tail included, into a fresh buffer.
#include <cstdint>

#include "dsp.h"

namespace synth {

struct ToneParams {
  Wave wave = Wave::Square;
  double pulseWidth = 0.5;
  double pwmDepth = 0.0;  // pulse width wobble, +-
  double pwmRate = 0.0;
  // Optional second oscillator, detuned in semitones, mixed in at `mix2`.
  Wave wave2 = Wave::Saw;
  double mix2 = 0.0;
  double detune2 = 0.0;
  Adsr amp;
  bool filter = false;
  double cutoff = 2000.0;
  double resonance = 0.707;
  double filterEnv = 0.0;  // octaves added at note start, decaying with filterDecay
  double filterDecay = 0.1;
  double keyTrack = 0.0;  // 1 = cutoff follows the note's pitch
  double vibratoDepth = 0.0;  // semitones
  double vibratoRate = 5.5;
  double vibratoDelay = 0.15;
  double glide = 0.0;  // semitones offset at note start, gliding to 0
  double glideTime = 0.03;
  double drive = 0.0;  // soft-clip amount, 0 = clean
};

Buffer renderTone(const ToneParams& p, int rate, double hz, float velocity, double gate,
                  uint64_t seed);

struct KickParams {
  double startHz = 160.0;
  double endHz = 48.0;
  double pitchTime = 0.04;  // time constant of the pitch drop
  double decay = 0.28;
  double click = 0.35;
  double drive = 1.4;
};
Buffer renderKick(const KickParams& p, int rate, float velocity);

struct SnareParams {
  double toneHz = 185.0;
  double toneDecay = 0.06;
  double noiseDecay = 0.16;
  double noiseHz = 3500.0;
  double toneMix = 0.45;
};
Buffer renderSnare(const SnareParams& p, int rate, float velocity, uint64_t seed);
Buffer renderClap(int rate, float velocity, uint64_t seed);

// Metallic noise for hats and cymbals; `decay` sets closed (short) or open/crash (long).
Buffer renderHat(int rate, float velocity, double decay, double brightHz, uint64_t seed);

}  // namespace synth

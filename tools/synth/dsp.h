#pragma once
// Small, deterministic signal-processing blocks the clips are built from.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Our own generator, so the noise (and so every clip) is the same on every machine.
class Rng {
public:
  explicit Rng(uint64_t seed);
  uint32_t next();
  float bipolar();  // [-1, 1)
  float unit();     // [0, 1)

private:
  uint64_t m_state;
};

double midiToHz(double note);
std::size_t secondsToSamples(double seconds, int rate);

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// Phase-accumulating oscillator. Saw and square are band-limited (PolyBLEP) so
// high notes and fast sweeps do not fold back into whistles.
class Oscillator {
public:
  Oscillator(Wave wave, int rate, uint64_t seed = 1);
  void setPulseWidth(double width) { m_width = width; }
  void setPhase(double phase) { m_phase = phase; }
  float next(double hz);

private:
  Wave m_wave;
  double m_rate;
  double m_phase = 0.0;
  double m_width = 0.5;
  Rng m_rng;
};

// Times in seconds. Attack and release never go below a few milliseconds: an
// instant edge is an audible click.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.05;
};
constexpr double kMinAttack = 0.002;
constexpr double kMinRelease = 0.004;

// Level at time t of a note held for `gate` seconds; exactly 0 at t = 0 and from
// envelopeLength on.
double envelopeAt(const Adsr& env, double t, double gate);
double envelopeLength(const Adsr& env, double gate);

// Exponential glide from f0 to f1 over `time` seconds, then f1.
double expSweep(double f0, double f1, double t, double time);

// Zero-delay-feedback state-variable filter: stable at any cutoff, cheap to sweep.
class Svf {
public:
  struct Out {
    float low, band, high;
  };
  explicit Svf(int rate);
  void set(double hz, double q);
  Out process(float x);

private:
  double m_rate;
  double m_k = 1.0, m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0;
  double m_ic1 = 0.0, m_ic2 = 0.0;
};

class OnePole {
public:
  OnePole(int rate, double hz);
  float lowpass(float x);
  float highpass(float x) { return x - lowpass(x); }

private:
  double m_coef;
  double m_state = 0.0;
};

// Raised-cosine fades at both ends; the outermost samples become exactly 0.
void fadeEdges(Buffer& buffer, int rate, double inSeconds, double outSeconds);
void removeDc(Buffer& buffer, int rate, double hz);
float peakOf(const Buffer& buffer);
void scaleToPeak(Buffer& buffer, float peak);
// Adds src * gain into dst from `offset`, growing dst when src runs past its end.
void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, float gain);
float softClip(float x);

}  // namespace synth

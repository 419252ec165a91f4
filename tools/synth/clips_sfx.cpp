// The sound effects. Each is a few layers (tone, noise, filter sweeps) mixed into
// one mono buffer; the finishing chain adds the fades and sets the level.
#include <algorithm>
#include <cmath>
#include <functional>

#include "catalogue.h"
#include "voices.h"

namespace synth {
namespace {

constexpr int kRate = 44100;

using Curve = std::function<double(double)>;

enum class Filter { None, Low, Band, High };

// One sound source with its shaping. The curves take seconds counted from the start of the layer,
// not of the clip, so a recipe can be placed at another start time unchanged.
struct Layer {
  Wave wave = Wave::Sine;
  double pulseWidth = 0.5;
  Curve hz = [](double) { return 440.0; };
  Curve amp = [](double) { return 1.0; };
  double length = 0.1;
  Filter filter = Filter::None;
  Curve cutoff = [](double) { return 2000.0; };
  double q = 0.707;
  // Zero skips the saturation step in addLayer; a larger value squashes the wave harder.
  double drive = 0.0;
  // Matters for Wave::Noise alone. Two noise layers with the same seed would draw the same samples
  // and reinforce each other instead of sounding independent.
  uint64_t seed = 1;
};

// Renders the layer sample by sample and adds it to what is already there, so layers may overlap
// freely. With start 0.07 and length 0.42 it writes 18522 samples from index 3087.
void addLayer(Buffer& out, double start, const Layer& l, float gain) {
  const std::size_t n = secondsToSamples(l.length, kRate);
  const std::size_t at = secondsToSamples(start, kRate);
  // Growth keeps the earlier layers and appends silence, so callers need not know the clip length
  // beforehand.
  if (out.size() < at + n) out.resize(at + n, 0.0f);
  Oscillator osc(l.wave, kRate, l.seed);
  osc.setPulseWidth(l.pulseWidth);
  Svf svf(kRate);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double s = osc.next(l.hz(t));
    if (l.filter != Filter::None) {
      // Coefficients are refreshed once per 16 samples, about 0.36 ms, which spares a tan() per
      // sample. Index 0 is included, so the filter's built-in default cutoff is not heard.
      if ((i & 15u) == 0) svf.set(l.cutoff(t), l.q);
      const Svf::Out f = svf.process(static_cast<float>(s));
      s = l.filter == Filter::Low ? f.low : l.filter == Filter::Band ? f.band : f.high;
    }
    // The division keeps an input of 1 at 1 while quiet parts come up: with drive 2.5, 0.1 becomes
    // about 0.34. It runs after the filter, so its harmonics can lie above the cutoff, and before
    // the envelope, so the tone stays equally rough as it decays.
    if (l.drive > 0.0) s = std::tanh(s * (1.0 + l.drive)) / std::tanh(1.0 + l.drive);
    // Every layer fades over its last 3 ms so a cut-off layer never steps.
    const double tail = std::min(1.0, (l.length - t) / 0.003);
    out[at + i] += static_cast<float>(s * l.amp(t) * tail * gain);
  }
}

// Linear rise over `attack`, exponential fall with time constant `decay`.
Curve hit(double attack, double decay) {
  // The fall starts at t = 0, not at the end of the attack, so a slow attack peaks below 1:
  // hit(0.012, 0.035) reaches only about 0.71.
  return [=](double t) { return std::min(1.0, t / attack) * std::exp(-t / decay); };
}

Curve constant(double v) {
  return [=](double) { return v; };
}

Curve sweep(double f0, double f1, double time) {
  // Once `time` has passed, the curve stays at f1 for the rest of the layer.
  return [=](double t) { return expSweep(f0, f1, t, time); };
}

// Pitch that drops from start to end with a time constant, like a struck drum.
Curve drop(double start, double end, double tau) {
  // After one tau, 37% of the distance remains: drop(260, 60, 0.03) is near 134 Hz at 30 ms.
  return [=](double t) { return end + (start - end) * std::exp(-t / tau); };
}

Layer thump(double startHz, double endHz, double tau, double decay, double length) {
  Layer l;
  l.wave = Wave::Sine;
  l.hz = drop(startHz, endHz, tau);
  l.amp = hit(0.001, decay);
  l.length = length;
  // Saturating the sine adds odd harmonics, which keep the low note audible on small speakers.
  l.drive = 0.8;
  return l;
}

// Leaves hz at its default, because pitch has no effect on the samples of a noise wave.
Layer noise(Filter filter, Curve cutoff, double q, Curve amp, double length, uint64_t seed) {
  Layer l;
  l.wave = Wave::Noise;
  l.filter = filter;
  l.cutoff = std::move(cutoff);
  l.q = q;
  l.amp = std::move(amp);
  l.length = length;
  l.seed = seed;
  return l;
}

// A struck piece of metal: inharmonic partials, the high ones dying first.
void addClang(Buffer& out, double start, double baseHz, double decay, float gain) {
  // Ratios that are not whole numbers keep the partials from fusing into one clear musical note.
  static constexpr double kPartials[5] = {1.0, 2.27, 3.31, 4.68, 6.13};
  for (int k = 0; k < 5; ++k) {
    Layer l;
    l.wave = Wave::Sine;
    const double f = baseHz * kPartials[k];
    l.hz = constant(f);
    // The fifth partial decays 3.4 times faster than the first: with decay 0.35 its time constant
    // is about 0.10 s.
    l.amp = hit(0.0005, decay / (1.0 + 0.6 * k));
    // At three time constants the lowest partial is down to about 5%, and addLayer's tail fade
    // hides the cut.
    l.length = decay * 3.0;
    addLayer(out, start, l, gain / (1.0f + 0.5f * static_cast<float>(k)));
  }
}

}  // namespace

Pcm16 sfxButton() {
  Buffer b;
  Layer pop;
  pop.wave = Wave::Sine;
  // The pitch lands on 720 Hz after 35 ms, when the envelope has already fallen to about 20%.
  pop.hz = sweep(1250.0, 720.0, 0.035);
  pop.amp = hit(0.001, 0.022);
  pop.length = 0.09;
  addLayer(b, 0.0, pop, 1.0f);
  Layer tick;
  tick.wave = Wave::Square;
  tick.hz = constant(2500.0);
  tick.amp = hit(0.0005, 0.004);
  tick.length = 0.02;
  tick.filter = Filter::Low;
  tick.cutoff = constant(5000.0);
  addLayer(b, 0.0, tick, 0.25f);
  return finishEffect(std::move(b), kRate, 0.5f, 0.01);
}

Pcm16 sfxKey() {
  Buffer b;
  // The band climbs for 90 ms but the level is below 8% by then, so the ear mostly catches the
  // lower part of the sweep.
  addLayer(b, 0.0, noise(Filter::Band, sweep(1400.0, 5200.0, 0.09), 1.6, hit(0.012, 0.035), 0.13, 11), 0.9f);
  Layer blip;
  blip.wave = Wave::Triangle;
  blip.hz = sweep(700.0, 1150.0, 0.04);
  blip.amp = hit(0.002, 0.03);
  blip.length = 0.1;
  addLayer(b, 0.0, blip, 0.55f);
  return finishEffect(std::move(b), kRate, 0.42f, 0.01);
}

Pcm16 sfxCoin() {
  Buffer b;
  // The classic two-step chime: a short low note, then the high one rings.
  const double notes[2] = {midiToHz(83), midiToHz(88)};
  for (int k = 0; k < 2; ++k) {
    Layer sq;
    sq.wave = Wave::Square;
    sq.pulseWidth = 0.5;
    sq.hz = constant(notes[k]);
    // The first note hardly decays, still about 93% after 70 ms, so its length ends it, just as
    // the second begins. The second rings down by its envelope.
    sq.amp = k == 0 ? hit(0.002, 1.0) : hit(0.002, 0.12);
    sq.length = k == 0 ? 0.07 : 0.42;
    sq.filter = Filter::Low;
    sq.cutoff = constant(6000.0);
    addLayer(b, k * 0.07, sq, 0.6f);
    // Copied after sq is complete, so it shares the envelope and length; wave, filter and pitch
    // are then replaced to put a pure sine an octave higher.
    Layer shine = sq;
    shine.wave = Wave::Sine;
    shine.filter = Filter::None;
    shine.hz = constant(notes[k] * 2.0);
    addLayer(b, k * 0.07, shine, 0.25f);
  }
  return finishEffect(std::move(b), kRate, 0.5f, 0.03);
}

Pcm16 sfxMobHit() {
  Buffer b;
  addLayer(b, 0.0, thump(260.0, 60.0, 0.03, 0.09, 0.3), 1.0f);
  addLayer(b, 0.0, noise(Filter::Low, constant(2600.0), 0.7, hit(0.0008, 0.03), 0.12, 21), 0.7f);
  // Enters 10 ms late, behind the first impact, and stays at 280 Hz for its last 60 ms.
  addLayer(b, 0.01, noise(Filter::Band, sweep(900.0, 280.0, 0.14), 2.5, hit(0.005, 0.06), 0.2, 22), 0.8f);
  return finishEffect(std::move(b), kRate, 0.75f, 0.02);
}

Pcm16 sfxMonster() {
  Buffer b;
  // A cartoon yelp: a quick rise, then a warbling fall through a vowel-like band.
  Layer voice;
  voice.wave = Wave::Saw;
  voice.hz = [](double t) {
    // Subtracting 0.05 makes the second sweep begin at 900 Hz, exactly where the first one ends,
    // so the pitch does not jump.
    const double contour = t < 0.05 ? expSweep(650.0, 900.0, t, 0.05) : expSweep(900.0, 230.0, t - 0.05, 0.38);
    // A wobble of 0.9 semitone either way, 17 times a second: around 900 Hz it spans roughly 854
    // to 948 Hz.
    return contour * std::pow(2.0, std::sin(2.0 * kPi * 17.0 * t) * 0.9 / 12.0);
  };
  // The decay clock starts at 0.2 s, so the exponential begins at 1 and joins the held part
  // without a step.
  voice.amp = [](double t) { return std::min(1.0, t / 0.008) * (t < 0.2 ? 1.0 : std::exp(-(t - 0.2) / 0.09)); };
  voice.length = 0.46;
  voice.filter = Filter::Band;
  voice.cutoff = sweep(1800.0, 700.0, 0.4);
  voice.q = 2.0;
  addLayer(b, 0.0, voice, 1.0f);
  // The copy has the same wave and pitch curve, so both oscillators stay in step and the
  // low-passed one thickens the voice without beating.
  Layer body = voice;
  body.filter = Filter::Low;
  body.cutoff = constant(900.0);
  body.q = 0.7;
  addLayer(b, 0.0, body, 0.5f);
  return finishEffect(std::move(b), kRate, 0.6f, 0.03);
}

Pcm16 sfxMonster2() {
  Buffer b;
  // Two rubbery bubbles, then a puff: the monster pops out of existence.
  for (int k = 0; k < 2; ++k) {
    Layer bub;
    bub.wave = Wave::Sine;
    const double base = k == 0 ? 320.0 : 430.0;
    bub.hz = sweep(base, base * 3.2, 0.085);
    bub.amp = [](double t) { return std::min(1.0, t / 0.004) * (t < 0.05 ? 1.0 : std::exp(-(t - 0.05) / 0.03)); };
    bub.length = 0.13;
    // The second bubble starts at 0.1 s while the first still has 30 ms to go, so they run
    // together.
    addLayer(b, k * 0.1, bub, 0.9f);
  }
  // Starts 40 ms before the second bubble ends, which leaves no gap before the puff.
  addLayer(b, 0.19, noise(Filter::Band, sweep(2500.0, 900.0, 0.2), 1.2, hit(0.006, 0.07), 0.24, 31), 0.7f);
  Layer squeak;
  squeak.wave = Wave::Square;
  squeak.pulseWidth = 0.25;
  squeak.hz = sweep(1700.0, 2600.0, 0.06);
  squeak.amp = hit(0.003, 0.03);
  squeak.length = 0.09;
  squeak.filter = Filter::Low;
  squeak.cutoff = constant(4500.0);
  addLayer(b, 0.2, squeak, 0.3f);
  return finishEffect(std::move(b), kRate, 0.6f, 0.02);
}

Pcm16 sfxMonster3() {
  Buffer b;
  addLayer(b, 0.0, thump(170.0, 45.0, 0.04, 0.14, 0.5), 1.0f);
  addLayer(b, 0.0, noise(Filter::Band, constant(1700.0), 0.9, hit(0.0008, 0.07), 0.3, 41), 1.0f);
  addClang(b, 0.0, 410.0, 0.16, 0.35f);
  // A second, higher and quieter clang 35 ms later makes the crash sound like several parts
  // colliding.
  addClang(b, 0.035, 587.0, 0.1, 0.2f);
  // The other car flying off: a falling whoosh.
  addLayer(b, 0.05, noise(Filter::Band, sweep(3200.0, 500.0, 0.45), 2.0,
                          [](double t) { return std::min(1.0, t / 0.06) * std::exp(-t / 0.18); }, 0.5, 42),
           0.6f);
  return finishEffect(std::move(b), kRate, 0.8f, 0.03);
}

Pcm16 sfxDeath() {
  Buffer b;
  addLayer(b, 0.0, thump(120.0, 34.0, 0.06, 0.45, 1.6), 1.0f);
  Layer crunch = noise(Filter::Low, sweep(6000.0, 900.0, 0.3), 0.8, hit(0.0008, 0.16), 0.8, 51);
  // noise() leaves drive at 0, so it is set here, before the layer is rendered.
  crunch.drive = 2.5;
  addLayer(b, 0.0, crunch, 0.9f);
  // The longest layer; at 1.8 s it fixes the clip length, since the last debris grain ends before
  // 1.05 s.
  addLayer(b, 0.0, noise(Filter::Low, constant(320.0), 0.7, hit(0.02, 0.6), 1.8, 52), 0.9f);
  addClang(b, 0.0, 233.0, 0.35, 0.35f);
  addClang(b, 0.09, 347.0, 0.25, 0.25f);
  addClang(b, 0.21, 198.0, 0.3, 0.2f);
  // Glass and debris: short bright grains thinning out over the first second.
  Rng rng(53);
  double t = 0.04;
  while (t < 1.0) {
    const double hz = 5000.0 + 4000.0 * rng.unit();
    // Loudness shrinks to nothing as t nears 1, with a random factor between 0.5 and 1: at t = 0.5
    // it lies between about 0.09 and 0.18.
    const float g = static_cast<float>(0.35 * (1.0 - t) * (0.5 + 0.5 * rng.unit()));
    addLayer(b, t, noise(Filter::Band, constant(hz), 3.0, hit(0.0005, 0.008 + 0.01 * rng.unit()), 0.05, 60 + rng.next() % 1000), g);
    // The gap grows with t, from 12 to 25 ms at the start up to 12 to 92 ms near the end. The
    // fixed 12 ms also guarantees that the loop finishes.
    t += 0.012 + 0.07 * t * rng.unit() + 0.01 * rng.unit();
  }
  return finishEffect(std::move(b), kRate, 0.9f, 0.05);
}

Pcm16 sfxJump() {
  Buffer b;
  Layer boing;
  boing.wave = Wave::Square;
  boing.pulseWidth = 0.3;
  boing.hz = [](double t) {
    return expSweep(170.0, 760.0, t, 0.24) * std::pow(2.0, 0.6 * std::sin(2.0 * kPi * 13.0 * t) / 12.0);
  };
  boing.amp = [](double t) { return std::min(1.0, t / 0.004) * (t < 0.2 ? 1.0 : std::exp(-(t - 0.2) / 0.06)); };
  boing.length = 0.36;
  boing.filter = Filter::Low;
  // Opens over the same 0.24 s as the pitch rise, so the tone brightens while it climbs.
  boing.cutoff = sweep(900.0, 4200.0, 0.24);
  boing.q = 1.2;
  addLayer(b, 0.0, boing, 0.8f);
  Layer spring = boing;
  spring.wave = Wave::Triangle;
  spring.filter = Filter::None;
  // Twice the boing's base sweep but without its wobble, so the two drift slightly against each
  // other.
  spring.hz = [](double t) { return expSweep(340.0, 1520.0, t, 0.24); };
  addLayer(b, 0.0, spring, 0.35f);
  addLayer(b, 0.0, noise(Filter::Band, sweep(800.0, 3000.0, 0.15), 1.0, hit(0.005, 0.05), 0.15, 71), 0.4f);
  return finishEffect(std::move(b), kRate, 0.55f, 0.03);
}

Pcm16 sfxTurbo() {
  Buffer b;
  const double len = 1.7;
  // Shared by the engine voices and the air noise so that they swell and die together. It holds
  // until 1.1 s, then falls to 0 at `len`; at 1.4 s it is about 0.35.
  Curve swell = [len](double t) {
    const double rise = std::min(1.0, t / 0.05);
    // The max keeps the base from going negative, where a fractional power would give NaN.
    const double fall = t < 1.1 ? 1.0 : std::pow(std::max(0.0, 1.0 - (t - 1.1) / (len - 1.1)), 1.5);
    return rise * fall;
  };
  // The engine revs up: two detuned saws through an opening filter.
  for (int k = 0; k < 2; ++k) {
    Layer rev;
    // The first voice is a saw and the second a 35% pulse, so they differ in tone as well as
    // tuning.
    rev.wave = k == 0 ? Wave::Saw : Wave::Square;
    rev.pulseWidth = 0.35;
    // 1.2% sharp makes the voices beat, from about 0.7 times a second at 62 Hz to 2.5 at 210 Hz.
    const double det = k == 0 ? 1.0 : 1.012;
    rev.hz = [det](double t) {
      const double base = expSweep(62.0, 210.0, t, 0.9) * det;
      return base * (1.0 + 0.02 * std::sin(2.0 * kPi * 31.0 * t));
    };
    rev.amp = swell;
    rev.length = len;
    rev.filter = Filter::Low;
    rev.cutoff = sweep(350.0, 5000.0, 0.9);
    rev.q = 1.6;
    rev.drive = 1.5;
    rev.seed = 80 + static_cast<uint64_t>(k);
    addLayer(b, 0.0, rev, 0.5f);
  }
  // The rush of air.
  addLayer(b, 0.0, noise(Filter::Band, sweep(500.0, 7000.0, 1.0), 1.1, swell, len, 83), 0.7f);
  // A bright rising sparkle on top, the "boost" cue.
  for (int k = 0; k < 4; ++k) {
    Layer s;
    s.wave = Wave::Square;
    s.pulseWidth = 0.25;
    s.hz = constant(midiToHz(72 + k * 4 + (k == 3 ? 0 : 0)));
    s.amp = hit(0.002, 0.12);
    s.length = 0.35;
    s.filter = Filter::Low;
    s.cutoff = constant(6000.0);
    // Notes enter 70 ms apart but last 350 ms, so they pile up into a chord; the last one ends at
    // 0.81 s.
    addLayer(b, 0.25 + 0.07 * k, s, 0.18f);
  }
  return finishEffect(std::move(b), kRate, 0.9f, 0.05);
}

Pcm16 sfxMissileStart() {
  Buffer b;
  addLayer(b, 0.0, thump(150.0, 60.0, 0.03, 0.07, 0.25), 0.8f);
  addLayer(b, 0.0, noise(Filter::Band, sweep(4500.0, 1100.0, 0.55), 1.3,
                         [](double t) { return std::min(1.0, t / 0.02) * std::exp(-t / 0.22); }, 0.7, 91),
           1.0f);
  Layer whistle;
  whistle.wave = Wave::Sine;
  // By the time the pitch reaches 900 Hz the whistle is down to about 6%, so it seems to vanish
  // into the distance.
  whistle.hz = sweep(2100.0, 900.0, 0.5);
  whistle.amp = [](double t) { return std::min(1.0, t / 0.03) * std::exp(-t / 0.18); };
  whistle.length = 0.6;
  addLayer(b, 0.02, whistle, 0.18f);
  return finishEffect(std::move(b), kRate, 0.7f, 0.03);
}

Pcm16 sfxMissileBomb() {
  Buffer b;
  addLayer(b, 0.0, thump(115.0, 30.0, 0.07, 0.32, 1.2), 1.0f);
  // A 30 ms burst of high noise that gives the blast a sharp front edge, which the low layers
  // lack.
  addLayer(b, 0.0, noise(Filter::High, constant(3000.0), 0.7, hit(0.0003, 0.006), 0.03, 101), 0.8f);
  Layer body = noise(Filter::Low, sweep(5000.0, 260.0, 0.8), 0.9, hit(0.002, 0.3), 1.2, 102);
  body.drive = 2.0;
  addLayer(b, 0.0, body, 1.0f);
  // Crackle of debris after the blast.
  Rng rng(103);
  // Gaps of 20 to 70 ms give roughly 11 to 36 grains. The gain below falls in a straight line and
  // would turn negative past 0.8 s, where the loop stops.
  for (double t = 0.08; t < 0.8; t += 0.02 + 0.05 * rng.unit()) {
    const float g = static_cast<float>(0.25 * (1.0 - t / 0.8));
    addLayer(b, t, noise(Filter::Band, constant(1500.0 + 2500.0 * rng.unit()), 2.0, hit(0.0005, 0.006), 0.03, 110 + rng.next() % 1000), g);
  }
  return finishEffect(std::move(b), kRate, 0.85f, 0.05);
}

Pcm16 sfxItem() {
  Buffer b;
  // A rising major arpeggio over an octave and a third.
  const int notes[5] = {72, 76, 79, 84, 88};
  for (int k = 0; k < 5; ++k) {
    Layer s;
    s.wave = Wave::Square;
    s.pulseWidth = 0.25;
    s.hz = constant(midiToHz(notes[k]));
    s.amp = hit(0.002, k == 4 ? 0.16 : 0.06);
    s.length = k == 4 ? 0.4 : 0.14;
    s.filter = Filter::Low;
    s.cutoff = constant(7000.0);
    // Starts are 45 ms apart and the short notes last 140 ms, so neighbours overlap instead of
    // sounding as separate beeps.
    addLayer(b, 0.045 * k, s, 0.45f);
    Layer bell = s;
    bell.wave = Wave::Sine;
    bell.filter = Filter::None;
    bell.hz = constant(midiToHz(notes[k] + 12));
    addLayer(b, 0.045 * k, bell, 0.3f);
  }
  return finishEffect(std::move(b), kRate, 0.5f, 0.03);
}

Pcm16 sfxItemDebuff() {
  Buffer b;
  // "Womp womp": two falling detuned notes through a closing wah.
  const double starts[2] = {0.0, 0.2};
  const double pitch[2] = {midiToHz(62), midiToHz(58)};
  for (int k = 0; k < 2; ++k) {
    for (int v = 0; v < 2; ++v) {
      Layer l;
      l.wave = Wave::Saw;
      // The second voice is 0.9% sharp, about 2.6 Hz at the first note, which gives a slow sour
      // beating.
      const double det = v == 0 ? 1.0 : 1.009;
      const double p = pitch[k] * det;
      const bool last = k == 1;
      // expSweep returns its start value for negative time, so the last note holds its pitch for
      // 0.12 s before sagging to 70%. The first sinks by just 6%.
      l.hz = [p, last](double t) { return last ? expSweep(p, p * 0.7, t - 0.12, 0.28) : expSweep(p, p * 0.94, t, 0.18); };
      l.amp = [last](double t) {
        const double hold = last ? 0.25 : 0.13;
        return std::min(1.0, t / 0.01) * (t < hold ? 1.0 : std::exp(-(t - hold) / 0.05));
      };
      l.length = last ? 0.42 : 0.2;
      l.filter = Filter::Low;
      // Falls quickly, then slowly: 2700 Hz at the start, about 1550 Hz after 80 ms, then on
      // towards 500 Hz.
      l.cutoff = [](double t) { return 500.0 + 1700.0 * std::exp(-t / 0.08) + 500.0 * std::exp(-t / 0.5); };
      // A resonant peak at the cutoff makes the closing movement audible as a vowel.
      l.q = 3.0;
      l.seed = 120 + static_cast<uint64_t>(k * 2 + v);
      addLayer(b, starts[k], l, 0.5f);
    }
  }
  return finishEffect(std::move(b), kRate, 0.55f, 0.03);
}

}  // namespace synth

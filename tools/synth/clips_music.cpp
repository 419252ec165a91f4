// The two music loops. Tempos are picked so a sixteenth is a whole number of
// samples at 44100 Hz (661500 / bpm is an integer): the loop then ends exactly on
// a bar line and the seam falls where a beat would be anyway.
#include <array>
#include <cmath>

#include "catalogue.h"
#include "song.h"
#include "voices.h"

namespace synth {
namespace {

// Builds two pieces of music as data and renders each to 16-bit samples. Each music function sets
// tempo and length on a song, fills tracks with notes placed on a grid of sixteenth steps, and
// pairs each track with a voice that turns a note into sound. Loops write the drums, bass and
// chords, while melodies are phrase tables that a helper shifts onto the grid. Tracks are copied
// into the song last, so their notes and settings must be complete by then. Rendering and
// conversion to samples follow.
constexpr int kRate = 44100;
constexpr int kStepsPerBar = 16;

// Adapts a set of tone settings to the call shape a track expects. The settings are captured by
// value, so the voice outlives the caller's local struct, and changes made to that struct after
// this call don't reach the voice.
Voice toneVoice(ToneParams p) {
  return [p](double hz, float velocity, double gate, uint64_t seed) {
    return renderTone(p, kRate, hz, velocity, gate, seed);
  };
}

// One melody note: bar and step count from 0 within the phrase, length is in steps, and pitch is a
// MIDI note.
struct Phrase {
  int bar;
  int step;
  int length;
  int pitch;
};

// Appends to the track without clearing it, so one phrase can be laid down several times at
// different bar offsets.
void addPhrase(Track& track, const std::vector<Phrase>& phrase, int barOffset, int transpose,
               float velocity) {
  for (const Phrase& n : phrase) {
    // Every fourth step lands a touch harder, which is most of what makes a
    // sequenced line sound played rather than typed.
    const float accent = n.step % 4 == 0 ? 1.0f : 0.85f;
    // With an offset of 8 bars, a note at bar 1, step 4 lands on step (1 + 8) * 16 + 4 = 148.
    track.notes.push_back({(n.bar + barOffset) * kStepsPerBar + n.step, n.length, n.pitch + transpose,
                           velocity * accent});
  }
}

// A chord per two bars, as MIDI notes of a close voicing.
using Chord = std::array<int, 3>;

// Shift a melody note down a diatonic third inside a seven-note scale, for the
// harmony line of the second half.
int thirdBelow(int pitch, const std::array<int, 7>& scale) {
  // The second modulo keeps the pitch class in 0 to 11 even for a negative pitch, since % in C++
  // takes the sign of its left side.
  const int pc = ((pitch % 12) + 12) % 12;
  for (int i = 0; i < 7; ++i) {
    if (scale[i] == pc) {
      const int j = (i + 5) % 7;  // two degrees down
      // The scale holds pitch classes, so the lower degree can have the larger number, and adding
      // 12 wraps it into the octave below. In A minor, 69 gives 9 - 5 = 4 and returns 65, while 72
      // gives 0 - 9 = -9, wrapped to 3, and returns 69.
      int down = pc - scale[j];
      if (down <= 0) down += 12;
      return pitch - down;
    }
  }
  // A note outside the scale has no degree to count from, so it drops a fixed minor third.
  return pitch - 3;
}

// Sets only name, voice and gain; pan, echo send and the rest keep the track's defaults unless the
// caller changes them.
Track drumTrack(std::string name, Voice voice, float gain) {
  Track t;
  t.name = std::move(name);
  t.voice = std::move(voice);
  t.gain = gain;
  return t;
}

}  // namespace

// Race music: A minor, four-on-the-floor, rolling offbeat bass, a sixteenth arp
// and a hook that returns doubled in thirds for the second eight bars.
Pcm16 musicPlay() {
  Song song;
  song.rate = kRate;
  // 661500 / 150 = 4410 samples per sixteenth, so the 16 bars span 256 steps, or 1128960 samples.
  song.bpm = 150.0;
  song.bars = 16;
  song.peak = 0.72f;
  song.glue = 1.5f;
  song.echo = {3, 0.38f, 0.55f, 3200.0};

  const std::array<Chord, 4> chords = {{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
  // Kept apart from the chords because their lowest note isn't always the root: the third chord is
  // C major with G at the bottom, while the bass needs C.
  const std::array<int, 4> roots = {45, 41, 36, 43};  // A2 F2 C2 G2
  const std::array<int, 7> aMinor = {9, 11, 0, 2, 4, 5, 7};

  KickParams kickP{165.0, 47.0, 0.035, 0.26, 0.4, 1.6};
  Track kick = drumTrack("kick", [kickP](double, float v, double, uint64_t) { return renderKick(kickP, kRate, v); }, 1.0f);
  SnareParams snareP;
  // Layers a clap over the snare. The clap gets a shifted seed so the two layers don't start from
  // the same one.
  Track clap = drumTrack("clap", [snareP](double, float v, double, uint64_t seed) {
    Buffer s = renderSnare(snareP, kRate, v, seed);
    mixInto(s, renderClap(kRate, v * 0.8f, seed + 3), 0, 0.7f);
    return s;
  }, 0.55f);
  clap.delaySend = 0.08f;
  Track hats = drumTrack("hats", [](double hz, float v, double, uint64_t seed) {
    const bool open = hz > 300.0;  // the pitch field picks open or closed
    return renderHat(kRate, v, open ? 0.09 : 0.022, open ? 6500.0 : 8000.0, seed);
  }, 0.32f);
  hats.pan = 0.25f;

  for (int bar = 0; bar < song.bars; ++bar) {
    const int base = bar * kStepsPerBar;
    // True for bars 7 and 15, the last of each eight-bar half; the second fill leads into the loop
    // seam.
    const bool fill = bar % 8 == 7;
    // The kick voice ignores its frequency argument, so pitch 36 is only a placeholder; the same
    // holds for the clap's 60.
    for (int beat = 0; beat < 4; ++beat) kick.notes.push_back({base + beat * 4, 1, 36, beat == 0 ? 1.0f : 0.92f});
    clap.notes.push_back({base + 4, 1, 60, 0.9f});
    clap.notes.push_back({base + 12, 1, 60, 0.95f});
    if (fill) {
      clap.notes.push_back({base + 14, 1, 60, 0.5f});
      clap.notes.push_back({base + 15, 1, 60, 0.7f});
    }
    for (int s = 0; s < 16; ++s) {
      if (s % 4 == 2) {
        // Pitch 72 is about 523 Hz in standard tuning and 40 is about 82 Hz, on either side of the
        // hat voice's 300 Hz switch. Changing these pitches can swap open and closed hats.
        hats.notes.push_back({base + s, 1, 72, 0.7f});  // open on the offbeat
      } else {
        hats.notes.push_back({base + s, 1, 40, s % 2 == 0 ? 0.55f : 0.35f});
      }
    }
  }

  ToneParams bassP;
  bassP.wave = Wave::Saw;
  bassP.wave2 = Wave::Square;
  bassP.mix2 = 0.45;
  bassP.detune2 = -12.0;
  bassP.amp = {0.003, 0.08, 0.55, 0.03};
  bassP.filter = true;
  bassP.cutoff = 420.0;
  bassP.resonance = 1.3;
  bassP.filterEnv = 2.2;
  bassP.filterDecay = 0.06;
  bassP.keyTrack = 0.5;
  bassP.drive = 0.8;
  Track bass;
  bass.name = "bass";
  bass.voice = toneVoice(bassP);
  bass.gain = 0.62f;
  bass.duck = 0.55f;

  ToneParams arpP;
  arpP.wave = Wave::Square;
  arpP.pulseWidth = 0.25;
  arpP.amp = {0.002, 0.06, 0.25, 0.04};
  arpP.filter = true;
  arpP.cutoff = 1800.0;
  arpP.filterEnv = 1.6;
  arpP.filterDecay = 0.05;
  arpP.keyTrack = 0.3;
  Track arp;
  arp.name = "arp";
  arp.voice = toneVoice(arpP);
  arp.gain = 0.22f;
  arp.pan = -0.35f;
  arp.delaySend = 0.35f;
  arp.duck = 0.35f;

  ToneParams padP;
  padP.wave = Wave::Saw;
  padP.wave2 = Wave::Saw;
  padP.mix2 = 0.5;
  padP.detune2 = 0.11;
  padP.amp = {0.18, 0.4, 0.75, 0.3};
  padP.filter = true;
  padP.cutoff = 1100.0;
  padP.resonance = 0.8;
  Track pad;
  pad.name = "pad";
  pad.voice = toneVoice(padP);
  pad.gain = 0.2f;
  pad.duck = 0.5f;

  // Eight chords of two bars fill the 16 bars, so the four-chord progression plays twice. This
  // count has to change together with the song's length.
  for (int c = 0; c < 8; ++c) {
    const int k = c % 4;
    const int base = c * 2 * kStepsPerBar;
    for (int bar = 0; bar < 2; ++bar) {
      for (int s = 0; s < 16; ++s) {
        const int step = base + bar * 16 + s;
        // Offbeat rolling bass: silent on the kick, two sixteenths after it.
        if (s % 4 == 2 || s % 4 == 3) bass.notes.push_back({step, 1, roots[k] + (s % 8 == 7 ? 12 : 0), s % 4 == 2 ? 1.0f : 0.8f});
        static constexpr int kArpOrder[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        // The eight-step pattern plays twice a bar, the second time an octave higher. On the first
        // chord, step 9 takes order entry 1, note 60, and plays 60 + 24 = 84.
        const int octave = (s / 8) % 2 == 0 ? 12 : 24;
        arp.notes.push_back({step, 1, chords[k][kArpOrder[s % 8]] + octave, s % 4 == 0 ? 0.9f : 0.65f});
      }
    }
    // Held for 31 of the 32 steps, leaving one step free before the next chord or the loop seam.
    for (int note : chords[k]) pad.notes.push_back({base, 31, note, 0.8f});
  }

  ToneParams leadP;
  leadP.wave = Wave::Square;
  leadP.wave2 = Wave::Saw;
  leadP.mix2 = 0.4;
  leadP.detune2 = 0.07;
  leadP.amp = {0.004, 0.12, 0.7, 0.07};
  leadP.filter = true;
  leadP.cutoff = 2600.0;
  leadP.filterEnv = 1.0;
  leadP.filterDecay = 0.08;
  leadP.vibratoDepth = 0.22;
  leadP.vibratoDelay = 0.18;
  leadP.glide = -0.7;
  leadP.glideTime = 0.015;
  Track lead;
  lead.name = "lead";
  lead.voice = toneVoice(leadP);
  lead.gain = 0.4f;
  lead.pan = 0.1f;
  lead.delaySend = 0.25f;
  lead.duck = 0.15f;

  // Eight bars in which no two notes overlap. The last note ends exactly on the bar line, so the
  // second pass, starting at bar 8, ends at step 256 with the song.
  const std::vector<Phrase> hook = {
      {0, 0, 2, 69}, {0, 2, 2, 72}, {0, 4, 3, 76}, {0, 7, 1, 74}, {0, 8, 2, 76}, {0, 10, 2, 79}, {0, 12, 4, 76},
      {1, 0, 2, 74}, {1, 2, 2, 72}, {1, 4, 6, 69}, {1, 12, 2, 72}, {1, 14, 2, 74},
      {2, 0, 3, 77}, {2, 3, 1, 76}, {2, 4, 4, 72}, {2, 8, 2, 69}, {2, 10, 2, 72}, {2, 12, 4, 77},
      {3, 0, 4, 76}, {3, 4, 2, 74}, {3, 6, 2, 72}, {3, 8, 8, 74},
      {4, 0, 2, 76}, {4, 2, 2, 79}, {4, 4, 3, 84}, {4, 7, 1, 83}, {4, 8, 2, 79}, {4, 10, 2, 76}, {4, 12, 4, 79},
      {5, 0, 3, 81}, {5, 3, 1, 79}, {5, 4, 4, 76}, {5, 8, 2, 74}, {5, 10, 2, 76}, {5, 12, 4, 79},
      {6, 0, 4, 83}, {6, 4, 2, 81}, {6, 6, 2, 79}, {6, 8, 4, 74}, {6, 12, 4, 79},
      {7, 0, 2, 83}, {7, 2, 2, 81}, {7, 4, 2, 79}, {7, 6, 2, 76}, {7, 8, 4, 74}, {7, 12, 4, 76},
  };
  addPhrase(lead, hook, 0, 0, 0.85f);
  addPhrase(lead, hook, 8, 0, 1.0f);

  // Copying the finished lead keeps its voice, echo send and ducking the same for both lines. The
  // copied notes must be cleared, or the lead's melody would sound again inside this track.
  Track harmony = lead;
  harmony.name = "harmony";
  harmony.notes.clear();
  harmony.gain = 0.26f;
  harmony.pan = -0.3f;
  std::vector<Phrase> low = hook;
  // Works on a copy, because the hook itself is const. The shift happens here rather than through
  // the transpose argument because a scale third is sometimes three semitones and sometimes four.
  for (Phrase& n : low) n.pitch = thirdBelow(n.pitch, aMinor);
  addPhrase(harmony, low, 8, 0, 0.9f);

  song.tracks = {kick, clap, hats, bass, arp, pad, lead, harmony};
  return toPcm16(renderSong(song), kRate);
}

// Menu music: C major, relaxed, soft kick on one and three, an electric-piano
// stab pattern and a bell melody that resolves onto the loop's first chord.
Pcm16 musicMain() {
  Song song;
  song.rate = kRate;
  // 661500 / 126 = 5250 samples per sixteenth, so eight bars span 128 steps, or 672000 samples.
  song.bpm = 126.0;
  song.bars = 8;
  song.peak = 0.62f;
  song.glue = 1.2f;
  song.echo = {3, 0.42f, 0.6f, 2800.0};

  const std::array<Chord, 4> chords = {{{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}}};
  const std::array<int, 4> roots = {36, 43, 45, 41};  // C2 G2 A2 F2

  KickParams kickP{140.0, 50.0, 0.035, 0.22, 0.2, 1.1};
  Track kick = drumTrack("kick", [kickP](double, float v, double, uint64_t) { return renderKick(kickP, kRate, v); }, 0.8f);
  Track clap = drumTrack("clap", [](double, float v, double, uint64_t seed) { return renderClap(kRate, v, seed); }, 0.35f);
  clap.delaySend = 0.15f;
  Track shaker = drumTrack("shaker", [](double, float v, double, uint64_t seed) {
    return renderHat(kRate, v, 0.03, 9000.0, seed);
  }, 0.22f);
  shaker.pan = -0.3f;

  for (int bar = 0; bar < song.bars; ++bar) {
    const int base = bar * kStepsPerBar;
    kick.notes.push_back({base + 0, 1, 36, 1.0f});
    kick.notes.push_back({base + 8, 1, 36, 0.9f});
    // Only every second bar gets this softer extra kick, so the drum pattern repeats every two
    // bars.
    if (bar % 2 == 1) kick.notes.push_back({base + 10, 1, 36, 0.6f});
    clap.notes.push_back({base + 4, 1, 60, 0.8f});
    clap.notes.push_back({base + 12, 1, 60, 0.85f});
    // Eighth notes with the offbeats louder than the beats.
    for (int s = 0; s < 16; s += 2) shaker.notes.push_back({base + s, 1, 60, s % 4 == 2 ? 0.75f : 0.4f});
  }

  ToneParams keysP;
  keysP.wave = Wave::Triangle;
  keysP.wave2 = Wave::Sine;
  keysP.mix2 = 0.35;
  keysP.detune2 = 12.0;
  keysP.amp = {0.003, 0.25, 0.3, 0.15};
  keysP.filter = true;
  keysP.cutoff = 2200.0;
  keysP.filterEnv = 0.8;
  keysP.filterDecay = 0.1;
  Track keys;
  keys.name = "keys";
  keys.voice = toneVoice(keysP);
  keys.gain = 0.28f;
  keys.pan = 0.2f;
  keys.delaySend = 0.12f;

  ToneParams bassP;
  bassP.wave = Wave::Triangle;
  bassP.wave2 = Wave::Square;
  bassP.mix2 = 0.3;
  bassP.amp = {0.004, 0.12, 0.5, 0.05};
  bassP.filter = true;
  bassP.cutoff = 700.0;
  bassP.filterEnv = 1.0;
  bassP.filterDecay = 0.06;
  Track bass;
  bass.name = "bass";
  bass.voice = toneVoice(bassP);
  bass.gain = 0.6f;
  bass.duck = 0.25f;

  // Stabs on a laid-back syncopation, bass on root and fifth.
  static constexpr int kStab[5][2] = {{0, 3}, {3, 3}, {6, 2}, {10, 2}, {12, 3}};
  // Each row is start step, length and semitones above the root. With root 43, the row {6, 2, 7}
  // plays 50, a fifth up; 12 gives the octave.
  static constexpr int kBass[6][3] = {{0, 3, 0}, {3, 2, 0}, {6, 2, 7}, {8, 3, 0}, {11, 2, 12}, {14, 2, 7}};
  for (int c = 0; c < 4; ++c) {
    for (int bar = 0; bar < 2; ++bar) {
      // Four chords of two bars each cover the loop once. For chord 2, second bar, this is (2 * 2
      // + 1) * 16 = 80.
      const int base = (c * 2 + bar) * kStepsPerBar;
      for (const auto& st : kStab) {
        for (int note : chords[c]) keys.notes.push_back({base + st[0], st[1], note, st[0] == 0 ? 0.9f : 0.7f});
      }
      for (const auto& b : kBass) bass.notes.push_back({base + b[0], b[1], roots[c] + b[2], b[0] % 4 == 0 ? 1.0f : 0.8f});
    }
  }

  ToneParams bellP;
  bellP.wave = Wave::Sine;
  bellP.wave2 = Wave::Triangle;
  bellP.mix2 = 0.3;
  bellP.detune2 = 12.04;
  bellP.amp = {0.003, 0.35, 0.35, 0.2};
  bellP.vibratoDepth = 0.12;
  bellP.vibratoDelay = 0.25;
  Track bell;
  bell.name = "bell";
  bell.voice = toneVoice(bellP);
  bell.gain = 0.38f;
  bell.pan = -0.1f;
  bell.delaySend = 0.35f;

  // Played once across the loop. The final note starts at step 7 * 16 + 8 = 120 and lasts 8,
  // ending exactly at step 128, where the loop restarts.
  const std::vector<Phrase> tune = {
      {0, 0, 2, 76}, {0, 2, 2, 79}, {0, 4, 4, 84}, {0, 8, 2, 81}, {0, 10, 2, 79}, {0, 12, 4, 76},
      {1, 0, 6, 79}, {1, 6, 2, 76}, {1, 8, 4, 74}, {1, 12, 4, 72},
      {2, 0, 2, 74}, {2, 2, 2, 79}, {2, 4, 4, 83}, {2, 8, 2, 81}, {2, 10, 2, 79}, {2, 12, 4, 74},
      {3, 0, 8, 79}, {3, 12, 2, 81}, {3, 14, 2, 83},
      {4, 0, 3, 84}, {4, 3, 1, 83}, {4, 4, 4, 81}, {4, 8, 2, 76}, {4, 10, 2, 79}, {4, 12, 4, 81},
      {5, 0, 4, 79}, {5, 4, 4, 76}, {5, 8, 4, 72}, {5, 12, 4, 76},
      {6, 0, 2, 77}, {6, 2, 2, 81}, {6, 4, 4, 84}, {6, 8, 2, 81}, {6, 10, 2, 79}, {6, 12, 4, 77},
      {7, 0, 4, 76}, {7, 4, 4, 74}, {7, 8, 8, 79},
  };
  addPhrase(bell, tune, 0, 0, 0.9f);

  song.tracks = {kick, clap, shaker, keys, bass, bell};
  return toPcm16(renderSong(song), kRate);
}

}  // namespace synth

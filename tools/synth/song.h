#pragma once
// A step sequencer that renders a seamless loop: the loop is an exact number of
// bars, note tails that run past the end are wrapped onto the start, and the
// stateful effects run until they repeat, so the last sample flows into the first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

struct Note {
  int step = 0;    // sixteenth (or whatever stepsPerBeat says) from the loop start
  int length = 1;  // in steps
  int pitch = 60;  // MIDI note number; drum voices may read it as a variant
  float velocity = 1.0f;
};

// Renders one note: pitch in Hz, gate in seconds; the buffer includes the tail.
using Voice = std::function<Buffer(double hz, float velocity, double gate, uint64_t seed)>;

struct Track {
  std::string name;
  Voice voice;
  std::vector<Note> notes;
  float gain = 1.0f;
  float pan = 0.0f;        // -1 left .. 1 right
  float delaySend = 0.0f;  // into the tempo echo
  float duck = 0.0f;       // how far the kick pushes this track down on every beat
};

struct Echo {
  int steps = 3;  // delay time in steps (3 sixteenths = a dotted eighth)
  float feedback = 0.35f;
  float wet = 0.6f;
  double dampHz = 3500.0;
};

struct Song {
  int rate = 44100;
  double bpm = 120.0;
  int bars = 8;
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  Echo echo;
  float peak = 0.6f;
  float glue = 1.6f;  // master soft-saturation drive
  std::vector<Track> tracks;
};

// Throws std::invalid_argument unless a step is a whole number of samples.
std::size_t samplesPerStep(const Song& song);
std::size_t loopFrames(const Song& song);

// Adds `src` into the ring `loop` starting at `start`, wrapping past the end.
void addWrapped(Buffer& loop, const Buffer& src, std::size_t start, float gain);

// Left and right channels, each exactly loopFrames long.
std::vector<Buffer> renderSong(const Song& song);

}  // namespace synth

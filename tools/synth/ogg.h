#pragma once
// Ogg Vorbis: the form the game's clips ship in. Music and effects are rendered as PCM and
// encoded once, at build time, so only the compressed files reach a player.
#include <cstdint>
#include <string>
#include <vector>

#include "wav.h"

namespace synth {

// Vorbis quality, -0.1 to 1.0 (oggenc's q3 is 0.3): music keeps more of its stereo mix,
// the short effects need less.
constexpr float kMusicQuality = 0.4f;
constexpr float kEffectQuality = 0.3f;

// One logical stream holding every frame of `audio`; the same input, quality and serial give
// the same bytes, so a build reproduces its files. Empty on an encoder failure.
std::vector<uint8_t> encodeOgg(const Pcm16& audio, float quality, uint32_t serial);

// A stream serial derived from a clip's path, stable from build to build.
uint32_t streamSerial(const std::string& path);

}  // namespace synth

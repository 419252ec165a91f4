#pragma once
// Every clip the game plays, by the resource path it is loaded under.
#include <functional>
#include <string>
#include <vector>

#include "ogg.h"
#include "wav.h"

namespace synth {

struct ClipSpec {
  std::string path;  // resource path without extension, case as the game asks for it
  std::string what;  // one line for the README
  bool loops = false;
  std::string loopNote;  // tempo and bars for music
  std::function<Pcm16()> render;
};

const std::vector<ClipSpec>& catalogue();

// The file a resource path is stored in, relative to the asset root.
std::string clipFile(const ClipSpec& clip);
// The Vorbis quality the clip is encoded at.
float clipQuality(const ClipSpec& clip);

// Plain-text index of the clips (path, what, length), written beside them.
std::string readmeText(const std::vector<ClipSpec>& clips, const std::vector<Pcm16>& rendered);
constexpr const char* kReadmeFile = "Sound/README.txt";

// Sound effects: one mono buffer through the finishing chain every effect shares
// (DC filter, fades against clicks, level).
Pcm16 finishEffect(Buffer buffer, int rate, float peak, double fadeOut = 0.008);

// Defined in clips_sfx.cpp and clips_music.cpp.
Pcm16 sfxButton();
Pcm16 sfxKey();
Pcm16 sfxCoin();
Pcm16 sfxMobHit();
Pcm16 sfxMonster();
Pcm16 sfxMonster2();
Pcm16 sfxMonster3();
Pcm16 sfxDeath();
Pcm16 sfxJump();
Pcm16 sfxTurbo();
Pcm16 sfxMissileStart();
Pcm16 sfxMissileBomb();
Pcm16 sfxItem();
Pcm16 sfxItemDebuff();
Pcm16 musicPlay();
Pcm16 musicMain();

}  // namespace synth

#include "catalogue.h"

#include <cstdio>
#include <sstream>

namespace synth {

const std::vector<ClipSpec>& catalogue() {
  static const std::vector<ClipSpec> clips = {
      {"Sound/bgm_main", "main menu music, relaxed bright loop", true, "126 BPM, 8 bars of 4/4", musicMain},
      {"Sound/bgm_play", "race music, driving electro loop", true, "150 BPM, 16 bars of 4/4", musicPlay},
      {"sound/button", "button click of every menu and dialog", false, "", sfxButton},
      {"sound/key", "lane change (left and right buttons)", false, "", sfxKey},
      {"Sound/Turbo", "turbo starts: engine rev and whoosh (played at volume 0.5)", false, "", sfxTurbo},
      {"Sound/missile_start", "the car fires a missile", false, "", sfxMissileStart},
      {"Sound/missile_bomb", "a missile blows up an enemy car", false, "", sfxMissileBomb},
      {"Sound/jump", "the car jumps off a jump pad", false, "", sfxJump},
      {"Sound/mob_hit", "the car knocks a monster away", false, "", sfxMobHit},
      {"Sound/Monster", "a monster's death cry, variant 1", false, "", sfxMonster},
      {"Sound/Monster_2", "a monster's death cry, variant 2", false, "", sfxMonster2},
      {"Sound/monster_3", "in turbo, the car smashes another car away", false, "", sfxMonster3},
      {"Sound/Coin", "gold coin picked up", false, "", sfxCoin},
      {"Sound/item", "good item picked up (missile, speed-up, turbo)", false, "", sfxItem},
      {"Sound/item_debuff", "bad item picked up (slow-down, swapped keys)", false, "", sfxItemDebuff},
      {"Sound/death", "the car crashes into another car", false, "", sfxDeath},
  };
  return clips;
}

std::string clipFile(const ClipSpec& clip) { return clip.path + ".wav"; }

std::string readmeText(const std::vector<ClipSpec>& clips, const std::vector<Pcm16>& rendered) {
  std::ostringstream out;
  out << "Game sounds\n"
         "===========\n\n"
         "Made by tools/synth; do not edit these files by hand. To change a sound, change\n"
         "the tool and run `synth --out assets` (or build the `sounds` target); a test\n"
         "fails when the committed files differ from what the tool makes.\n\n"
         "A resource path loads <asset root>/<path>.wav. Case matters: the button and key\n"
         "sounds live in the lower-case folder sound/, everything else in Sound/.\n"
         "All files are 16-bit PCM WAV, effects mono 44100 Hz, music stereo 44100 Hz.\n"
         "Effects start and end on silence; the music loops seamlessly (play it looped).\n\n";
  std::size_t total = 0;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const Pcm16& pcm = rendered[i];
    const std::size_t bytes = kWavHeaderSize + pcm.samples.size() * 2;
    total += bytes;
    char line[160];
    std::snprintf(line, sizeof line, "%-20s %7.3f s  %s, %d Hz, %zu bytes\n", clips[i].path.c_str(),
                  pcm.seconds(), pcm.channels == 2 ? "stereo" : "mono", pcm.rate, bytes);
    out << line << "    " << clips[i].what;
    if (clips[i].loops) out << "; seamless loop, " << clips[i].loopNote;
    out << "\n";
  }
  char line[96];
  std::snprintf(line, sizeof line, "\n%zu clips, %zu bytes in total.\n", clips.size(), total);
  out << line;
  return out.str();
}

Pcm16 finishEffect(Buffer buffer, int rate, float peak, double fadeOut) {
  removeDc(buffer, rate, 25.0);
  fadeEdges(buffer, rate, 0.002, fadeOut);
  scaleToPeak(buffer, peak);
  return toPcm16({buffer}, rate);
}

}  // namespace synth

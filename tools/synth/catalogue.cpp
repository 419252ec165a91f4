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

std::string clipFile(const ClipSpec& clip) { return clip.path + ".ogg"; }

float clipQuality(const ClipSpec& clip) { return clip.loops ? kMusicQuality : kEffectQuality; }

std::string readmeText(const std::vector<ClipSpec>& clips, const std::vector<Pcm16>& rendered) {
  std::ostringstream out;
  out << "Game sounds\n"
         "===========\n\n"
         "Made by tools/synth at build time (the `sounds` target writes them here); they are\n"
         "not kept in the repository. To change a sound, change the tool. The index below is\n"
         "committed, and a test fails when it differs from what the tool makes.\n\n"
         "A resource path loads <asset root>/<path>.ogg. Case matters: the button and key\n"
         "sounds live in the lower-case folder sound/, everything else in Sound/.\n"
         "All files are Ogg Vorbis, effects mono 44100 Hz at quality 3, music stereo\n"
         "44100 Hz at quality 4. Effects start and end on silence; the music loops\n"
         "seamlessly (play it looped).\n\n";
  double total = 0;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const Pcm16& pcm = rendered[i];
    total += pcm.seconds();
    char line[160];
    std::snprintf(line, sizeof line, "%-20s %7.3f s  %s, %d Hz, %zu frames\n", clips[i].path.c_str(),
                  pcm.seconds(), pcm.channels == 2 ? "stereo" : "mono", pcm.rate, pcm.frames());
    out << line << "    " << clips[i].what;
    if (clips[i].loops) out << "; seamless loop, " << clips[i].loopNote;
    out << "\n";
  }
  char line[96];
  std::snprintf(line, sizeof line, "\n%zu clips, %.3f s in total.\n", clips.size(), total);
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

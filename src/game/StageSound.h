#pragma once
// Effect sounds of the road objects, at the effect volume (silent while effects are muted).
#include <cstddef>

#include "framework/SoundMgr.h"

inline void PlayStageSound(const char* path) {
    SoundMgr::Instance()->PlayEffectSound(path);
}

// Every effect the road and its objects play (the turbo's and the steering keys' with them).
inline constexpr const char* kStageSounds[] = {
    "Sound/Coin",    "Sound/death",       "Sound/item",         "Sound/item_debuff", "Sound/jump",
    "Sound/mob_hit", "Sound/monster_3",   "Sound/Monster",      "Sound/Monster_2",   "Sound/missile_start",
    "Sound/missile_bomb", "Sound/Turbo",  "sound/key",          "sound/button",
};

// Players for each, made before play: as many as may sound at once.
inline void ReserveStageSounds(std::size_t perSound) {
    for (const char* path : kStageSounds)
        SoundMgr::Instance()->Reserve(SoundMgr::eTYPE::EFFECT_SOUND, path, perSound);
}

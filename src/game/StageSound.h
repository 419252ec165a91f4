#pragma once
// Effect sounds of the road objects, at the effect volume (silent while effects are muted).
#include "framework/SoundMgr.h"

inline void PlayStageSound(const char* path) {
    SoundMgr::Instance()->PlayEffectSound(path);
}

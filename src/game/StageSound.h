#pragma once
// Effect sounds of the road objects. Goes to the sound manager once it is part of
// the build; until then the road is silent rather than unbuildable.
#if __has_include("framework/SoundMgr.h")
#include "framework/SoundMgr.h"
inline void PlayStageSound(const char* path) { SoundMgr::Instance()->PlayEffectSound(path); }
#else
inline void PlayStageSound(const char* /*path*/) {}
#endif

#pragma once
// String-table ids of the accessibility page (rows 900-999 and 1000-1009 of Table/StringTable).
#include <cstdint>
#include <string>

#include "engine/input/InputBindings.h"
#include "framework/AccessSettings.h"

namespace access_texts {

enum Id : std::int32_t {
    kTitle = 900,
    kSpeed = 901,
    kColours = 902,
    kPaletteNormal = 903,  // ... 906, by palette
    kHighContrast = 907,
    kReducedMotion = 908,
    kOneHand = 909,
    kMusic = 910,
    kEffects = 911,
    kKeyFor = 912,
    kActionFirst = 913,  // ... 919, by action; the later actions are 930-934 (ui/play/BindingTexts.h)
    kPressAKey = 920,
    kResetKeys = 921,
    kTextSize = 922,
    kResetKeysQuestion = 1000,
    kResetKeysYes = 1001,
};

std::string Get(std::int32_t id);
std::string PaletteName(AccessSettings::Palette palette);
std::string ActionName(engine::Action action);

}  // namespace access_texts

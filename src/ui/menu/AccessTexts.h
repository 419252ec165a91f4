#pragma once
// String-table ids of the accessibility page (rows 800-899 of Table/StringTable).
#include <cstdint>
#include <string>

#include "engine/input/InputBindings.h"
#include "framework/AccessSettings.h"

namespace access_texts {

enum Id : std::int32_t {
    kTitle = 800,
    kSpeed = 801,
    kColours = 802,
    kPaletteNormal = 803,  // ... 806, by palette
    kHighContrast = 807,
    kReducedMotion = 808,
    kOneHand = 809,
    kMusic = 810,
    kEffects = 811,
    kKeyFor = 812,
    kActionFirst = 813,  // ... 819, by action
    kPressAKey = 820,
    kResetKeys = 821,
    kTextSize = 822,
};

std::string Get(std::int32_t id);
std::string PaletteName(AccessSettings::Palette palette);
std::string ActionName(engine::Action action);

}  // namespace access_texts

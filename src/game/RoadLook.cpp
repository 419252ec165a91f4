#include "game/RoadLook.h"

#include <algorithm>

#include "framework/CuePalette.h"

namespace {

// White lines on asphalt this dark are 1.05 / (0.08 + 0.05) = 8:1, and the darkest cue
// colour with high contrast (about 0.33) stands 3:1 against it.
constexpr float kHighContrastAsphalt = 0.08f;
constexpr float kVergeApart = 3.0f;

engine::Color Scaled(engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
engine::Color TowardWhite(engine::Color c, float t) {
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}
engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Darkened with its hue kept.
engine::Color DarkAsphalt(engine::Color c) {
    for (int step = 0; step < 80 && RelativeLuminance(c) > kHighContrastAsphalt; ++step) c = Scaled(c, 0.95f);
    return c;
}
// Lifted toward white in small steps until it stands apart from the asphalt.
engine::Color VergeApartFrom(engine::Color verge, engine::Color road) {
    engine::Color c = verge;
    for (int step = 1; step <= 20 && ContrastRatio(c, road) < kVergeApart; ++step)
        c = TowardWhite(verge, 0.05f * static_cast<float>(step));
    return c;
}

}  // namespace

RoadLook RoadLook::Of(const TileSetDef& set, bool highContrast) {
    if (!highContrast) return {set.road, set.verge};
    const engine::Color road = DarkAsphalt(set.road);
    return {road, VergeApartFrom(set.verge, road)};
}

RoadLook RoadLook::Blend(const RoadLook& from, const RoadLook& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Mix(from.road, to.road, t), Mix(from.verge, to.verge, t)};
}

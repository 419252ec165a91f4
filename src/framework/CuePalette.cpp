#include "framework/CuePalette.h"

#include <algorithm>
#include <cmath>

namespace {

engine::Color Rgb(unsigned hex, float a = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, a};
}

// Fast, slow, swap, turbo, gold for each palette. Red-green safe hues for the first two kinds
// (orange, sky blue, purple), and for blue-yellow deficiency coral, teal and a light neutral.
constexpr unsigned kHues[4][5] = {
    {0xFFB300, 0x43D17A, 0xFF4D6A, 0x29E3FF, 0xFFC928},  // normal
    {0xE69F00, 0x56B4E9, 0xD98CB8, 0x8FD3FF, 0xF0E442},  // protanopia
    {0xE69F00, 0x56B4E9, 0xD98CB8, 0x8FD3FF, 0xF0E442},  // deuteranopia
    {0xFF6F61, 0x2EC4B6, 0xDDDDDD, 0xFF9ED2, 0xFFC928},  // tritanopia
};

// A warm red that stays apart from the gold beside it: pink for red-green deficiency, where
// red sinks toward the gold's brown, and a coral for blue-yellow deficiency.
constexpr unsigned kWarningHues[4] = {0xFF6B6B, 0xFF9ED2, 0xFF9ED2, 0xFF6F61};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

engine::Color CueColor(Cue cue, AccessSettings::Palette palette, bool highContrast) {
    if (cue == Cue::Panel) return highContrast ? Rgb(0x000000, 0.94f) : Rgb(0x14203A, 0.72f);
    if (cue == Cue::PanelText) return Rgb(0x0B1020);
    const int p = std::clamp(static_cast<int>(palette), 0, 3);
    engine::Color c = Rgb(cue == Cue::Warning ? kWarningHues[p] : kHues[p][static_cast<int>(cue)]);
    if (highContrast) {
        // Lighter, so the dark text on it clears 7:1.
        c.r += (1.0f - c.r) * 0.35f;
        c.g += (1.0f - c.g) * 0.35f;
        c.b += (1.0f - c.b) * 0.35f;
    }
    return c;
}

engine::Color CueColor(Cue cue) {
    const AccessSettings s = AccessSettings::Current();
    return CueColor(cue, s.palette, s.highContrast);
}

float RelativeLuminance(const engine::Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(const engine::Color& a, const engine::Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

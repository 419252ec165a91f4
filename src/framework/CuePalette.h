#pragma once
// The colours that tell the player something, per colour-vision palette. Each cue also differs
// by shape (icons, badge outlines), so colour is never the only thing carrying it; the palettes
// pick hues that the player's kind of colour vision keeps apart, all light enough for dark
// text on top at 4.5:1 (7:1 with high contrast, which lightens them further).
#include "engine/math/Color.h"
#include "framework/AccessSettings.h"

// Warning: what the player cannot do right now (a price the wallet does not hold).
enum class Cue { Fast, Slow, Swap, Turbo, Gold, Panel, PanelText, Warning };

engine::Color CueColor(Cue cue, AccessSettings::Palette palette, bool highContrast);
engine::Color CueColor(Cue cue);  // for the player's current settings

// WCAG's relative luminance and contrast ratio, for the palette's own checks and the tests.
float RelativeLuminance(const engine::Color& c);
float ContrastRatio(const engine::Color& a, const engine::Color& b);

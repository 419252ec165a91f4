#pragma once
// How a label's text lays out at a size it is not drawn at yet, in canvas units, for layouts
// that make room for the player's text size before the labels draw at it.
#include "engine/ui/Text.h"

namespace reading_measure {

// The room a label keeps for its outline, as the text's own fitting does.
inline constexpr float kEdge = 6.0f;

struct Extent {
    float w = 0, h = 0;
    int lines = 0;
};

// The label's text at `size`: on one line when width is 0, else wrapped to `width`.
Extent Measure(const engine::Text& label, int size, float width);
// The widest run of text a line may not break inside (a word; one character of Han or kana), by
// the rules the layout wraps with.
float WidestWord(const engine::Text& label, int size);
// The narrowest width that holds the text on at most `rows` lines without breaking a word.
float Narrowest(const engine::Text& label, int size, int rows);
// Labels are measured in canvas units but drawn at whole pixel sizes, whose glyphs can come out
// a little wider or taller: a box this much larger keeps the size measured from stepping down.
float Roomy(float units);
// `size` times the text scale, rounded as the labels round it.
int ScaledSize(int size, float scale);
// The steps a label tries toward the text scale, largest first, as the labels try them.
inline constexpr float kScaleStep = 0.25f;

}  // namespace reading_measure

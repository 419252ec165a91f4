#pragma once
// Keeps a label's text inside its box. The boxes of the play screen were drawn around the
// English texts; the Japanese and Korean ones often run longer, and a label that spills
// over its button or pill reads as broken, so the font steps down until the text fits.
#include "engine/ui/Text.h"

namespace label_fit {

// Lowers the label's font size (never below minSize) until its text, laid out the way the
// label draws it (wrapped or on one line), fits the label's box. Returns the size chosen.
int Fit(engine::Text& label, int minSize);

// Whether the label's text fits its box at its current font size.
bool Fits(const engine::Text& label);

}  // namespace label_fit

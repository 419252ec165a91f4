#pragma once
// Keeps a label's text inside its box. The boxes of the play screen were drawn around the
// English texts; the Japanese and Korean ones often run longer, and a label that spills
// over its button or pill reads as broken, so the font steps down until the text fits.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace label_fit {

// Lowers the label's font size (never below minSize) until its text, laid out the way the
// label draws it (wrapped or on one line), fits the label's box. Returns the size chosen.
int Fit(engine::Text& label, int minSize);

// How much width the label's text needs at `size`, on one line, outline included.
float WidthAt(const engine::Text& label, int size);

// Whether the label's text fits its box at its current font size.
bool Fits(const engine::Text& label);

}  // namespace label_fit

// Keeps a label whose text the game changes (a figure) inside its box: whenever the text has
// changed, the font goes back to the authored size and steps down from there as far as needed.
class UIFitLabel : public engine::Behaviour {
public:
    int minFontSize = 12;
    void LateUpdate() override;
    // Refits now (the first frame would otherwise show the text at its old size).
    void Refit();

private:
    std::string m_fitted;
    int m_authoredSize = 0;
    bool m_done = false;
};

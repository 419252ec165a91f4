#include "ui/play/ReadingMeasure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace reading_measure {
namespace {

engine::Font& FontAt(const engine::Text& label, int size) {
    return engine::FontLibrary::shared().get(label.fontWeight(), std::max(1, size));
}

}  // namespace

Extent Measure(const engine::Text& label, int size, float width) {
    engine::TextLayoutSettings s;
    s.wrap = width > 0.0f;
    s.width = width;
    s.height = 1e6f;
    s.lineSpacing = label.lineSpacing();
    engine::TextLayout layout;
    layout.build(FontAt(label, size), label.text(), s);
    return {layout.width(), layout.height(), layout.lineCount()};
}

float WidestWord(const engine::Text& label, int size) {
    engine::Font& font = FontAt(label, size);
    std::vector<char32_t> cps;
    engine::decodeUtf8(label.text(), cps);
    float widest = 0.0f, run = 0.0f;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        if (engine::breaksBefore(cps, i)) run = 0.0f;
        if (!engine::isBreakingSpace(cp)) run += font.glyph(cp).advance;
        widest = std::max(widest, run);
    }
    return widest;
}

// The line count only falls as the width grows, so halving the interval finds it.
float Narrowest(const engine::Text& label, int size, int rows) {
    float hi = Measure(label, size, 0.0f).w, lo = std::min(hi, WidestWord(label, size));
    if (rows <= 1) return hi;
    if (Measure(label, size, lo).lines <= rows) return lo;
    // From a span of 300 units, ten halvings reach 0.3 and stop the loop. hi moves only to widths
    // measured to fit, so it is the one returned.
    for (int i = 0; i < 14 && hi - lo > 0.5f; ++i) {
        const float mid = (lo + hi) / 2.0f;
        (Measure(label, size, mid).lines <= rows ? hi : lo) = mid;
    }
    return hi;
}

float Roomy(float units) { return units * 1.03f + 3.0f; }

// Halves round away from zero: 30 at 1.25 is 37.5 and gives 38.
int ScaledSize(int size, float scale) { return static_cast<int>(std::lround(static_cast<float>(size) * scale)); }

}  // namespace reading_measure

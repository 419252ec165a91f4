#include "ui/play/LabelFit.h"

#include <algorithm>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace label_fit {
namespace {

// The outline is drawn around the glyphs and counts against the box as well.
constexpr float kEdge = 6.0f;

// How far the text at `size` fills its box: 1 or less fits, 2 is twice too big.
float Overflow(const engine::Text& label, int size) {
    const engine::RectTransform* rt = label.gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return 0.0f;  // a label that fills its parent has no box of its own to spill out of
    const engine::UiRect box = rt->rect();
    engine::Font& font = engine::FontLibrary::shared().get(label.fontWeight(), std::max(1, size));
    engine::TextLayoutSettings s;
    s.width = box.w - kEdge;
    s.height = box.h;
    s.wrap = label.wrap();
    s.lineSpacing = label.lineSpacing();
    // One layout kept for every measurement: a talk bubble is refitted during play and a
    // fresh layout would allocate its buffers each time (labels live on the main thread).
    static engine::TextLayout layout;
    layout.build(font, label.text(), s);
    // A word cut in two does not fit, however well its pieces do.
    const float widest = label.wrap() ? std::max(layout.width(), layout.widestWord()) : layout.width();
    const float w = box.w - kEdge > 0 ? widest / (box.w - kEdge) : 1e9f;
    const float h = box.h > 0 ? layout.height() / box.h : 1e9f;
    return std::max(w, h);
}

bool FitsAt(const engine::Text& label, int size) { return Overflow(label, size) <= 1.0f; }

}  // namespace

float WidthAt(const engine::Text& label, int size) {
    engine::Font& font = engine::FontLibrary::shared().get(label.fontWeight(), std::max(1, size));
    engine::TextLayoutSettings s;
    s.wrap = false;
    static engine::TextLayout layout;
    layout.build(font, label.text(), s);
    return layout.width() + kEdge;
}

int Fit(engine::Text& label, int minSize) {
    int size = label.fontSize();
    const float over = size > minSize ? Overflow(label, size) : 0.0f;
    if (over > 1.0f) {
        // Each size tried opens the font at that size (megabytes for the CJK faces), so start
        // where the overflow says the text would fit and walk only the last steps. The result
        // is the largest size that fits, as stepping down one size at a time would find.
        const int top = size - 1;
        int guess = std::clamp(static_cast<int>(static_cast<float>(size) / over), minSize, top);
        if (FitsAt(label, guess)) {
            while (guess < top && FitsAt(label, guess + 1)) ++guess;
        } else {
            while (guess > minSize && !FitsAt(label, guess)) --guess;
        }
        size = guess;
    }
    label.SetFontSize(size);
    return size;
}

bool Fits(const engine::Text& label) {
    return FitsAt(label, label.fontSize());
}

}  // namespace label_fit

void UIFitLabel::LateUpdate() {
    engine::Text* label = GetComponent<engine::Text>();
    if (label && (!m_done || label->text() != m_fitted)) Refit();
}

void UIFitLabel::Refit() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) return;
    if (m_authoredSize == 0) m_authoredSize = label->fontSize();
    label->SetFontSize(m_authoredSize);
    label_fit::Fit(*label, minFontSize);
    m_fitted = label->text();
    m_done = true;
}

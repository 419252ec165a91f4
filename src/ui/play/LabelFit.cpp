#include "ui/play/LabelFit.h"

#include <algorithm>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace label_fit {
namespace {

// The outline is drawn around the glyphs and counts against the box as well.
constexpr float kEdge = 6.0f;

bool FitsAt(const engine::Text& label, int size) {
    const engine::RectTransform* rt = label.gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return true;  // a label that fills its parent has no box of its own to spill out of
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
    return layout.width() <= box.w - kEdge && layout.height() <= box.h;
}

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
    while (size > minSize && !FitsAt(label, size)) --size;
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

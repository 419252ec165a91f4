#include "ui/play/UIHighContrast.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "framework/CuePalette.h"

namespace {
// White on a face this dark is 1.05 / (0.085 + 0.05) = 7.8:1, a margin over 7:1 for the
// blending at the edges of the glyphs.
constexpr float kFaceLuminance = 0.085f;
}  // namespace

engine::Color UIHighContrast::Face(engine::Color c) {
    for (int step = 0; step < 80 && RelativeLuminance(c) > kFaceLuminance; ++step) {
        c.r *= 0.95f;
        c.g *= 0.95f;
        c.b *= 0.95f;
    }
    return c;
}

engine::Color UIHighContrast::Words(engine::Color c) {
    // Only light words are lifted; dark words sit on light faces, which stay as they are.
    if (RelativeLuminance(c) < 0.3f) return c;
    c.r += (1.0f - c.r) * 0.7f;
    c.g += (1.0f - c.g) * 0.7f;
    c.b += (1.0f - c.b) * 0.7f;
    return c;
}

void UIHighContrast::Gather() {
    m_gathered = true;
    std::vector<engine::Button*> buttons;
    gameObject()->GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons)
        if (engine::Graphic* g = b->targetGraphic()) m_parts.push_back({engine::Ref<engine::Graphic>(g), g->color(), true});
    std::vector<engine::Text*> texts;
    gameObject()->GetComponentsInChildren(texts, true);
    for (engine::Text* t : texts) m_parts.push_back({engine::Ref<engine::Graphic>(t), t->color(), false});
}

void UIHighContrast::Update() {
    if (!m_gathered) Gather();
    if (m_applied == AccessSettings::revision()) return;
    m_applied = AccessSettings::revision();
    Apply(AccessSettings::Current().highContrast);
}

void UIHighContrast::Apply(bool on) {
    for (const Part& p : m_parts) {
        if (!p.graphic) continue;
        if (!on) p.graphic->SetColor(p.normal);
        else p.graphic->SetColor(p.face ? Face(p.normal) : Words(p.normal));
    }
}

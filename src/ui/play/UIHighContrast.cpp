#include "ui/play/UIHighContrast.h"

#include <algorithm>
#include <unordered_set>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "framework/CuePalette.h"

namespace {
// Ink on a face this light is (0.45 + 0.05) / (0.0055 + 0.05) = 9:1, a margin over 7:1 for
// the blending at the edges of the glyphs; the dark cards under the faces sit near 0.01, so a
// face stands out from its card by more than 7:1 as well.
constexpr float kFaceLuminance = 0.45f;
const engine::Color kInk{0.043f, 0.063f, 0.125f, 1.0f};  // #0B1020, the outline colour of the words

// A white or near-white icon: coloured marks (a gold coin) keep their colour.
bool IsPale(engine::Color c) { return std::min({c.r, c.g, c.b}) > 0.8f; }
}  // namespace

engine::Color UIHighContrast::Face(engine::Color c) {
    c.a = 1.0f;  // a see-through face would let the dark card darken it again
    for (int step = 0; step < 80 && RelativeLuminance(c) < kFaceLuminance; ++step) {
        c.r += (1.0f - c.r) * 0.05f;
        c.g += (1.0f - c.g) * 0.05f;
        c.b += (1.0f - c.b) * 0.05f;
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

engine::Color UIHighContrast::Ink(engine::Color c) { return {kInk.r, kInk.g, kInk.b, c.a}; }

void UIHighContrast::Gather() {
    m_gathered = true;
    std::unordered_set<const engine::Graphic*> onFaces;
    std::vector<engine::Button*> buttons;
    gameObject()->GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons) {
        engine::Graphic* face = b->targetGraphic();
        if (!face) continue;
        m_parts.push_back({engine::Ref<engine::Graphic>(face), face->color(), Kind::face, std::nullopt, 0.0f});
        onFaces.insert(face);
        std::vector<engine::Graphic*> marks;
        face->gameObject()->GetComponentsInChildren(marks, true);
        for (engine::Graphic* g : marks) {
            if (onFaces.count(g)) continue;
            auto* words = dynamic_cast<engine::Text*>(g);
            if (!words && !IsPale(g->color())) continue;
            onFaces.insert(g);
            Part part{engine::Ref<engine::Graphic>(g), g->color(), Kind::onFace, std::nullopt, 0.0f};
            if (words) part.outline = words->outline(), part.outlineDistance = words->outlineDistance();
            m_parts.push_back(part);
        }
    }
    std::vector<engine::Text*> texts;
    gameObject()->GetComponentsInChildren(texts, true);
    for (engine::Text* t : texts)
        if (!onFaces.count(t)) m_parts.push_back({engine::Ref<engine::Graphic>(t), t->color(), Kind::words, std::nullopt, 0.0f});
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
        if (p.kind == Kind::onFace)
            if (auto* words = dynamic_cast<engine::Text*>(p.graphic.get()))
                words->SetOutline(on ? std::nullopt : p.outline, p.outlineDistance);
        if (!on) {
            p.graphic->SetColor(p.normal);
            continue;
        }
        switch (p.kind) {
            case Kind::face: p.graphic->SetColor(Face(p.normal)); break;
            case Kind::onFace: p.graphic->SetColor(Ink(p.normal)); break;
            case Kind::words: p.graphic->SetColor(Words(p.normal)); break;
        }
    }
}

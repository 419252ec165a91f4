#pragma once
// Where each visible label's words actually land on the canvas, at the size they were drawn, so
// a screen can be checked for words that run into each other. Labels are only compared within
// one layer: a dialog covers what lies under it, so its words may sit over the HUD's.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/play/UIDialogBase.h"

namespace label_layout {

struct Placed {
    engine::Text* label;
    engine::UiRect words;
    const engine::GameObject* layer;
};

inline engine::UiRect Words(const engine::Text& t) {
    const engine::UiRect box = t.gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
    engine::Font& font = engine::FontLibrary::shared().get(t.fontWeight(), std::max(1, t.drawnFontSize()));
    engine::TextLayoutSettings s;
    s.width = box.w;
    s.height = box.h;
    s.wrap = t.wrap();
    s.lineSpacing = t.lineSpacing();
    engine::TextLayout layout;
    layout.build(font, t.text(), s);
    const float w = std::min(layout.width(), box.w), h = std::min(layout.height(), box.h);
    const int a = static_cast<int>(t.alignment());
    const float x = box.x + (box.w - w) * static_cast<float>(a % 3) / 2.0f;
    const float y = box.y + (box.h - h) * static_cast<float>(2 - a / 3) / 2.0f;  // upper rows sit high
    return {x, y, w, h};
}

// A dialog, or a whole screen laid over another (a shop), is a layer of its own.
inline const engine::GameObject* LayerOf(const engine::Text& t) {
    for (engine::Transform* p = t.transform(); p; p = p->parent())
        if (p->gameObject()->GetComponent<UIDialog>() || p->gameObject()->GetComponent<UIShopDlg>()) return p->gameObject();
    return nullptr;
}

inline std::vector<Placed> Visible(engine::GameObject* root) {
    std::vector<engine::Text*> labels;
    root->GetComponentsInChildren(labels, false);
    std::vector<Placed> out;
    for (engine::Text* t : labels)
        if (!t->text().empty() && t->isActiveAndEnabled() && t->color().a > 0.05f && t->gameObject()->GetComponent<engine::RectTransform>())
            out.push_back({t, Words(*t), LayerOf(*t)});
    return out;
}

// Pairs of labels in one layer whose words overlap by more than a sliver (outlines may touch).
inline std::vector<std::string> Overlaps(engine::GameObject* root) {
    const auto placed = Visible(root);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i], &b = placed[j];
            if (a.layer != b.layer) continue;
            const float ox = std::min(a.words.x + a.words.w, b.words.x + b.words.w) - std::max(a.words.x, b.words.x);
            const float oy = std::min(a.words.y + a.words.h, b.words.y + b.words.h) - std::max(a.words.y, b.words.y);
            if (ox > 2.0f && oy > 2.0f)
                out.push_back(a.label->gameObject()->name() + " \"" + a.label->text() + "\" and " + b.label->gameObject()->name() +
                              " \"" + b.label->text() + "\"");
        }
    return out;
}

}  // namespace label_layout

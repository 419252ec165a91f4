#include "ui/play/UICardRows.h"

#include "engine/ui/RectTransform.h"
#include "ui/play/UIReadingLayout.h"

void UICardRows::Apply() {
    engine::RectTransform* rect = card.get();
    if (!rect) return;
    const float t = UIReadingLayout::LargeShare();
    auto blend = [t](float normal, float large) { return normal + (large - normal) * t; };
    float height = blend(normalHeight, largeHeight);
    for (const Row& r : rows)
        if (r.row && !r.row->activeSelf()) height -= blend(r.normal, r.large);
    const engine::Vector2 size = rect->sizeDelta();
    if (size.y != height) rect->SetSizeDelta({size.x, height});
}

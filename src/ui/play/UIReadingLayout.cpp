#include "ui/play/UIReadingLayout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "framework/AccessSettings.h"

// Reads the rect at once, so it must not be null and must still stand in its normal place.
void UIReadingLayout::Add(engine::RectTransform* rect, engine::Vector2 largePosition, engine::Vector2 largeSize) {
    slots.push_back({engine::Ref<engine::RectTransform>(rect), {rect->anchoredPosition(), rect->sizeDelta()},
                     {largePosition, largeSize}});
}

void UIReadingLayout::Update() {
    if (m_applied != AccessSettings::revision()) Apply();
}

float UIReadingLayout::LargeShare() { return std::clamp(AccessSettings::Current().textScale - 1.0f, 0.0f, 1.0f); }

void UIReadingLayout::Apply() {
    m_applied = AccessSettings::revision();
    const float t = LargeShare();
    auto lerp = [t](engine::Vector2 a, engine::Vector2 b) { return engine::Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    for (const Slot& s : slots) {
        if (!s.rect) continue;
        s.rect->SetSizeDelta(lerp(s.normal.size, s.large.size));
        s.rect->SetAnchoredPosition(lerp(s.normal.position, s.large.position));
    }
}

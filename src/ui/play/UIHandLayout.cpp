/*
 * Places each slot's rectangle by the current handedness setting, on Apply and again when Update
 * sees a new settings revision. Position, size and scale are all rewritten, so switching back
 * restores everything.
 */
#include "ui/play/UIHandLayout.h"

#include "engine/ui/RectTransform.h"
#include "framework/AccessSettings.h"

void UIHandLayout::Update() {
    if (m_applied != AccessSettings::revision()) Apply();
}

void UIHandLayout::Apply() {
    m_applied = AccessSettings::revision();
    m_leftHanded = AccessSettings::Current().leftHanded;
    for (const Slot& s : slots) {
        if (!s.rect) continue;
        const Place& p = m_leftHanded ? s.leftHand : s.twoThumbs;
        s.rect->Place(p.anchor, p.position, p.size);
        s.rect->transform()->SetLocalScale({p.scale, p.scale, 1.0f});
    }
}

/*
 * Reapplies the anchored height each frame until m_state is eSTATE::on; does nothing without a
 * RectTransform.
 */
#include "ui/menu/UIAds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UIAds::Check() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, on});
}

void UIAds::Update() {
    if (m_state != eSTATE::on) Check();
}

#include "ui/menu/UIShopSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace {

// Previews further out than this (in slot distances) are off the dialog; their cameras rest.
constexpr float kPreviewReach = 2.0f;

}  // namespace

void UIShopSlot::Open(UIShopDlg::eKIND _kind, std::int32_t _index) {
    kind = _kind;
    index = _index;
    ResetData();
}

void UIShopSlot::ResetData() {
    const bool owned = owner && owner->IsOwned(index);
    if (imgLock) imgLock->SetActive(!owned);
    if (imgChosen) imgChosen->SetActive(owned && owner->Chosen() == index);
}

float UIShopSlot::Scale() const {
    if (!owner || owner->dis <= 0.0f) return 1.0f;
    const float x = std::abs(owner->SlotOffset(index));
    // With dis at 155, an offset of 31 gives 0.8; from 77.5 on, the lower bound of 0.5 holds.
    return std::clamp(1.0f - x / owner->dis, 0.5f, 1.0f);
}

void UIShopSlot::Update() {
    const float s = Scale();
    transform()->SetLocalScale({s, s, s});
    if (previewCamera && owner) {
        const bool seen = std::abs(owner->SlotOffset(index)) < owner->dis * kPreviewReach;
        if (previewCamera->enabled() != seen) previewCamera->SetEnabled(seen);
    }
}

// Update does not run on a disabled slot, so the camera has to be switched off here.
void UIShopSlot::OnDisable() {
    if (previewCamera) previewCamera->SetEnabled(false);
}

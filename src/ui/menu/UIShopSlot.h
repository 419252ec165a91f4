#pragma once
// One item of a shop strip: its picture, a lock while the item is not owned and a mark while it
// is the chosen one. It shrinks
// with its distance from the middle of the strip, and its 3D preview (cars) draws only while
// it can be seen.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "ui/menu/UIShopDlg.h"

namespace engine {
class Camera;
}  // namespace engine

class UIShopSlot : public engine::Behaviour {
public:
    void Open(UIShopDlg::eKIND _kind, std::int32_t _index);
    // Shows the lock exactly when the item is not owned, the chosen mark exactly when it is the
    // record's choice.
    void ResetData();
    // 1 in the middle of the strip, down to 0.5 half a slot distance away or more.
    float Scale() const;

    void Update() override;
    void OnDisable() override;

    engine::Ref<engine::GameObject> imgLock;  // editor
    engine::Ref<engine::GameObject> imgChosen;  // optional
    std::int32_t index = 0;
    UIShopDlg::eKIND kind = UIShopDlg::eKIND::car;
    // The shop the slot belongs to (set by the dialog), whose strip decides its scale.
    engine::Ref<UIShopDlg> owner;
    // Optional: the camera drawing this slot's 3D preview.
    engine::Ref<engine::Camera> previewCamera;
};

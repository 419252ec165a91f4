#pragma once
// An on/off switch: a click flips it; every change of state is reported once.

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Reports the change (only when the state actually changes).
    void SetIsOn(bool on);
    // For restoring a saved state without running the change handlers.
    void SetIsOnWithoutNotify(bool on);
    // Shown while on (a check mark), hidden while off.
    void SetGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData& e) override;
    void Awake() override;

private:
    void showGraphic();
    bool m_isOn = false;
    Ref<Graphic> m_graphic;
};

}  // namespace engine

#pragma once
// A button: click on release over it, a pointer-down hook at the press, an interactable flag
// and the pressed tint of its Selectable base.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    // Raised at every press-down, before any click.
    UIEvent<> onPointerDown;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    // Presses the button from code or a keyboard shortcut: a click, if interactable.
    void Press();
};

}  // namespace engine

/*
 * Passes a button's pointer events to its UIEvent hooks, after the Selectable base has handled
 * them.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    onPointerDown.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
    Selectable::OnPointerClick(e);
    onClick.Invoke();
}

void Button::Press() {
    // Raises the click alone, without the pointer-down hook or the base handlers.
    if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine

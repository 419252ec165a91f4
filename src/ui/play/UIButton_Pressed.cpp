/*
 * Calls downEvent on a pointer press, after the base button has handled it, or at most once per
 * frame for newly pressed hotkeys.
 */
#include "ui/play/UIButton_Pressed.h"

void UIButton_Pressed::OnPointerDown(const engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    if (downEvent) downEvent();
}

void UIButton_Pressed::Update() {
    if (hotkeys.empty() || !interactable()) return;
    if (hotkeyGate && !hotkeyGate()) return;
    for (engine::Key k : hotkeys) {
        if (engine::Input::GetKeyDown(k)) {
            if (downEvent) downEvent();
            return;
        }
    }
}

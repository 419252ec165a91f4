#pragma once
// A button that reports the moment it is pressed down, not the click on release: the steering
// buttons use it, so a lane change starts at the touch. Its click, interactable flag and pressed
// look are the toolkit button's. Keys can press it down as well (the arrows steer).
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

class UIButton_Pressed : public engine::Button {
public:
    std::function<void()> downEvent;  // at every press-down; set by the owner in code

    void OnPointerDown(const engine::PointerEventData& e) override;
    // Held down (the toolkit button's pressed state).
    bool IsPressedButton() const { return isHeld(); }

    // Keys that press it down, while `hotkeyGate` (when set) allows: a dialog over the button
    // hides it from the keys as it does from the pointer.
    std::vector<engine::Key> hotkeys;
    std::function<bool()> hotkeyGate;

    void Update() override;
};

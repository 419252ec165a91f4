#pragma once
// What the pointer can press: the base of Button and Toggle. It tints its target graphic by
// state (normal, pressed while held over it, disabled when not interactable) and receives the
// pointer's down, up and click from the EventSystem. Handlers are virtual so a widget can add
// to them (a button that acts at the moment it is pressed).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

#include <optional>
#include "engine/math/Vector2.h"
#include "engine/math/Color.h"

namespace engine {

class Graphic;

struct PointerEventData {
    Vector2 position;       // canvas units of the canvas it happened on
    Vector2 pressPosition;  // where the press began
};

class Selectable : public Behaviour {
public:
    bool interactable() const { return m_interactable; }
    // Turning it off mid-press cancels the press: no click follows.
    void SetInteractable(bool on);

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);

    // A key that presses it as a tap would (pointer-down, then click), while it is interactable
    // and on screen: keyboard play of the on-screen buttons.
    std::optional<Key> shortcut;

    Color normalColor = Color::white();
    Color pressedColor = Color::fromBytes(200, 200, 200);
    Color disabledColor = Color::fromBytes(200, 200, 200, 128);

    // Held down and the pointer is still over it.
    bool isPressed() const { return m_pressed && m_pointerInside; }
    // Held down, wherever the pointer has gone since.
    bool isHeld() const { return m_pressed; }

    virtual void OnPointerDown(const PointerEventData& e);
    virtual void OnPointerUp(const PointerEventData& e);
    virtual void OnPointerClick(const PointerEventData& e);
    // The held pointer moved off or back onto it.
    virtual void OnPointerInside(bool inside);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    Selectable() = default;
    // A clone starts unpressed, whatever the original was doing.
    Selectable(const Selectable& other);
    void applyTint();

private:
    friend class EventSystem;
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    bool m_pressed = false;
    bool m_pointerInside = false;
};

}  // namespace engine

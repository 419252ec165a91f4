/*
 * Keeps a target graphic's tint in step with a control's state, disabled taking precedence over
 * pressed. Setters, pointer handlers and LateUpdate all end in applyTint, which works the tint out
 * afresh from the flags. The handlers here do not set the press flags, so these must be up to date
 * before a handler is called.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (m_interactable == on) return;
    m_interactable = on;
    if (!on && m_pressed) {
        m_pressed = false;
        m_pointerInside = false;
    }
    applyTint();
}

Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      shortcut(other.shortcut),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      m_interactable(other.m_interactable),
      m_targetGraphic(other.m_targetGraphic) {}

Graphic* Selectable::targetGraphic() const { return m_targetGraphic.get(); }

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being dropped goes back to white, or it would keep its last state tint.
    if (Graphic* old = m_targetGraphic.get(); old && old != g) old->SetStateTint(Color::white());
    m_targetGraphic = g;
    applyTint();
}

void Selectable::applyTint() {
    Graphic* g = m_targetGraphic.get();
    if (!g) return;
    g->SetStateTint(!m_interactable ? disabledColor : (isPressed() ? pressedColor : normalColor));
}

void Selectable::OnPointerDown(const PointerEventData&) { applyTint(); }
void Selectable::OnPointerUp(const PointerEventData&) { applyTint(); }
void Selectable::OnPointerClick(const PointerEventData&) {}
void Selectable::OnPointerInside(bool) { applyTint(); }

void Selectable::Awake() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
    applyTint();
}

void Selectable::OnDisable() {
    // A hidden button cannot stay pressed; showing it again must not finish an old press.
    m_pressed = false;
    m_pointerInside = false;
    applyTint();
}

// The colours are public fields without setters, so a change to them is picked up here.
void Selectable::LateUpdate() { applyTint(); }

}  // namespace engine

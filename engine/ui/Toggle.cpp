/*
 * Keeps a boolean and a graphic's enabled flag in step, with clicks and SetIsOn also raising an
 * event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    showGraphic();
    // Raised last, so listeners see the new state, and one that sets the same value again returns
    // early.
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    showGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic = g;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = m_graphic.get()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    Selectable::OnPointerClick(e);
    SetIsOn(!m_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    showGraphic();
}

}  // namespace engine

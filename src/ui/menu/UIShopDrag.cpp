#include "ui/menu/UIShopDrag.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/menu/UIShopDlg.h"

using engine::Vector2;

bool UIShopDrag::IsTopmostAt(float referenceX, float referenceY) {
    engine::Canvas::ActiveCanvases(m_canvases);
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        if (engine::Graphic* g = (*it)->Raycast((*it)->ReferenceToCanvas(referenceX, referenceY)))
            return g->gameObject() == gameObject();
    }
    return false;
}

void UIShopDrag::Update() {
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas || !shop) return;
    const engine::InputCommand& in = engine::Input::current();
    if (m_held) m_clock += engine::Time::unscaledDeltaTime();
    const Vector2 at = canvas->ReferenceToCanvas(in.pointerX, in.pointerY);
    if (in.pointerPressed) {
        if (m_held) End(at, false);  // the release of the last press was never seen
        if (IsTopmostAt(in.pointerX, in.pointerY)) Begin(at);
    } else if (m_held && in.pointerDown) {
        Follow(at);
    }
    if (m_held && (in.pointerReleased || !in.pointerDown)) End(at, IsTopmostAt(in.pointerX, in.pointerY));
}

void UIShopDrag::OnDisable() {
    m_held = false;
    m_dragging = false;
}

void UIShopDrag::Begin(Vector2 at) {
    m_held = true;
    m_dragging = false;
    m_press = at;
    m_lastX = at.x;
    m_velocity = 0.0f;
    m_clock = 0.0f;
    m_lastTime = 0.0f;
}

void UIShopDrag::Follow(Vector2 at) {
    if (!m_dragging) {
        const Vector2 d{at.x - m_press.x, at.y - m_press.y};
        if (std::hypot(d.x, d.y) <= tapDistance) return;
        m_dragging = true;
        shop->BeginDrag();
        // The strip catches up with the way the pointer went since the press, over that time.
        m_lastX = m_press.x;
    }
    const float scale = stripScale > 0.0f ? stripScale : 1.0f;
    const float dx = (at.x - m_lastX) / scale;
    m_lastX = at.x;
    shop->DragBy(dx);
    const float dt = m_clock - m_lastTime;
    m_lastTime = m_clock;
    if (dt > 0.0f) m_velocity = 0.5f * (dx / dt) + 0.5f * m_velocity;
}

void UIShopDrag::End(Vector2 at, bool over) {
    m_held = false;
    if (m_dragging) {
        m_dragging = false;
        shop->EndDrag(m_velocity);
        return;
    }
    // A tap counts only where it was let go over the strip, as a button's click does.
    if (!over) return;
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::UiRect r = rect->canvasRect();
    const float scale = stripScale > 0.0f ? stripScale : 1.0f;
    shop->TapStrip((at.x - (r.x + r.w * 0.5f)) / scale);
}

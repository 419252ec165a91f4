/*
 * Supplies the layout values of UI objects and resolves them to placements by climbing the parent
 * chain. Position and scale live in the Transform, while anchors, pivot and size delta live here.
 * Nothing is cached, so a change to an ancestor shows in the next call, at the cost of a full
 * climb each time.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The climb ends at the nearest object with a Canvas, whose own layout values are ignored in
// favour of its root placement.
RectPlacement placementOf(const Transform& t) {
    const GameObject* go = t.gameObject();
    if (const Canvas* c = go->GetComponent<Canvas>()) return c->rootPlacement();
    const RectSpec spec = RectTransform::SpecOf(t);
    if (const Transform* parent = t.parent()) return PlaceChild(placementOf(*parent), spec);
    // A UI object outside any canvas is laid out as if on a reference-sized one.
    return PlaceChild(PlaceRoot(Canvas::kReferenceWidth, Canvas::kReferenceHeight), spec);
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 old = transform()->localPosition();
    // z is carried over, as the layout sets only x and y.
    transform()->SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    m_anchorMin = m_anchorMax = m_pivot = anchor;
    m_sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right give a size delta of -40 and a position of -10. In a parent
    // 720 wide that is 680 wide, from 10 to 690.
    m_sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

RectSpec RectTransform::SpecOf(const Transform& t) {
    RectSpec s;
    const Vector3 p = t.localPosition(), k = t.localScale();
    s.anchoredPosition = {p.x, p.y};
    s.scale = {k.x, k.y};
    if (const auto* rt = t.gameObject()->GetComponent<RectTransform>()) {
        s.anchorMin = rt->m_anchorMin;
        s.anchorMax = rt->m_anchorMax;
        s.pivot = rt->m_pivot;
        s.sizeDelta = rt->m_sizeDelta;
    } else {
        // The pivot stays at its default centre, and the Transform's position and scale still
        // apply.
        s.anchorMin = {0, 0};
        s.anchorMax = {1, 1};
        s.sizeDelta = {0, 0};
    }
    return s;
}

RectPlacement RectTransform::placement() const { return placementOf(*transform()); }

Rect2D RectTransform::screenRect() const {
    const Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : ReferenceScale(renderDevice().framebufferWidth(), renderDevice().framebufferHeight());
    const float h = c ? c->size().y : static_cast<float>(renderDevice().framebufferHeight()) / scale;
    return ToFramebuffer(canvasRect(), h, scale);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine

#pragma once
// Where a UI element sits inside its parent: anchors (fractions of the parent's rect the
// element hangs from), its pivot, its size beyond the anchors' span, and its anchored position.
// The anchored position is the object's Transform local position (x, y), so moving a UI object
// through its Transform moves it on screen, and the Transform's local scale scales it about its
// pivot. A UI object without a RectTransform fills its parent (anchors 0..1, no size delta).

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vector2 v) { m_anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { m_anchorMin = min, m_anchorMax = max; }
    void SetPivot(Vector2 v) { m_pivot = v; }
    void SetSizeDelta(Vector2 v) { m_sizeDelta = v; }
    void SetAnchoredPosition(Vector2 p);
    // Anchors both at `anchor`, pivot there too, at `position` with `size`: the common case.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Anchors 0..1 with margins inset (left, bottom, right, top) in canvas units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The element's rect in its own space (pivot at the origin), before scale.
    UiRect rect() const { return placement().local; }
    // Computed from the parent chain up to the canvas, every call (never stale).
    RectPlacement placement() const;
    // In canvas units (origin bottom-left, y up) and in framebuffer pixels (origin top-left).
    UiRect canvasRect() const { return placement().canvasRect(); }
    Rect2D screenRect() const;
    Canvas* canvas() const;

    // The layout values of any UI object: its RectTransform's, or the fill-the-parent default.
    static RectSpec SpecOf(const Transform& t);

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
};

}  // namespace engine

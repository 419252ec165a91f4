#pragma once
// Something a canvas draws: an image or a text label. Its colour is multiplied by the tint of the
// button or toggle that targets it (pressed, disabled), so code that recolours an image (a gray
// missile button) and the button's own press look combine instead of fighting.

#include "engine/core/AnimationTargets.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class Canvas;
class RectTransform;

// What a canvas hands to each graphic it draws.
struct UIDrawContext {
    RenderDevice& device;
    const RectPlacement& placement;  // the graphic's own placement in canvas space
    float canvasHeight;
    float scale;  // framebuffer pixels per canvas unit
    Rect2D screenRect() const { return ToFramebuffer(placement.canvasRect(), canvasHeight, scale); }
};

// Animation clips may tint it (its colour) and show or hide it (its enabled flag).
class Graphic : public Behaviour, public ColorTarget, public VisibilityTarget {
public:
    void SetAnimatedColor(const Color& c) override { m_color = c; }
    void SetAnimatedVisible(bool visible) override { SetEnabled(visible); }

    Color color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    // Whether the pointer can land on it (and so reach the button above it, or be blocked).
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // The colour drawn: colour x the selectable's tint.
    Color drawColor() const { return m_color * m_tint; }
    void SetStateTint(const Color& tint) { m_tint = tint; }

    virtual void Draw(const UIDrawContext& ctx) = 0;
    // Canvas point inside the graphic? (Default: inside its rect.)
    virtual bool HitTest(Vector2 canvasPoint, const RectPlacement& placement) const;

    RectTransform* rectTransform() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    Color m_color = Color::white();
    Color m_tint = Color::white();
    bool m_raycastTarget = true;
};

}  // namespace engine

#pragma once
// The root of a UI tree. Its rect is the whole framebuffer, measured in canvas units: the
// 720 x 1280 portrait reference scaled to the window (PictureScaleFactor). Canvases draw in
// ascending sortingOrder (then creation order) and inside one canvas in hierarchy order, so a
// later sibling draws over an earlier one and gets the pointer first.
//
// Each tick the first canvas to update routes the pointer (see EventSystem); the window
// backend calls Canvas::RenderAll once per displayed frame, after the 3D scene.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelRect.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class Graphic;

class Canvas : public Behaviour {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;
    static constexpr float kDefaultMatch = 0.5f;

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { m_match = m; }

    // Framebuffer pixels per canvas unit, and the canvas's size in units, on the current device.
    float scaleFactor() const;
    Vector2 size() const;
    RectPlacement rootPlacement() const;

    // Framebuffer pixels (top-left origin) <-> canvas units (bottom-left origin, y up).
    Vector2 ScreenToCanvas(float px, float py) const;
    // What the input layer reports: pointer in reference pixels (framebuffer / scale, y down).
    Vector2 ReferenceToCanvas(float rx, float ry) const;

    // Draws this canvas's tree into the current render device's 2D queue.
    void Render();
    // Every active canvas, in drawing order.
    static void RenderAll();
    // Into `out` (cleared first), so a caller that keeps its buffer allocates nothing.
    static void ActiveCanvases(std::vector<Canvas*>& out);

    // The topmost raycast target under a canvas point, or nullptr.
    Graphic* Raycast(Vector2 canvasPoint);

    void Update() override;

private:
    int m_sortingOrder = 0;
    float m_match = kDefaultMatch;
    std::uint64_t m_serial = 0;
};

// Framebuffer size -> the scale every canvas uses; the input layer converts mouse pixels with it.
float ReferenceScale(int framebufferWidth, int framebufferHeight);

// Where the portrait picture goes on a window's surface: the reference's shape at the largest
// size that fits, centred, with bars beside or above and below it. The 3D view and every canvas
// draw inside it (it is the render device's framebuffer), so no window shape can crowd the HUD
// onto the road or push a button off the screen.
PixelRect ReferencePicture(int surfaceWidth, int surfaceHeight);

// A phone's or tablet's screen is the player's whole view, and bars would waste a fifth of a
// tall phone: any shape from the narrowest phone's to an upright tablet's gets the whole
// surface, and the canvases stretch to it through their anchors. Beyond that range the picture
// keeps the nearer limit's shape, with bars. A landscape surface (a desktop browser's window)
// is nobody's phone and gets ReferencePicture's.
inline constexpr float kNarrowestPhoneAspect = 9.0f / 21.0f;
inline constexpr float kWidestTabletAspect = 3.0f / 4.0f;
PixelRect PhonePicture(int surfaceWidth, int surfaceHeight);

}  // namespace engine

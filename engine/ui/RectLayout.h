#pragma once
// The arithmetic of UI rectangles, apart from any object so it can be checked on its own.
//
// Canvas space: reference units (720 x 1280 when the canvas is exactly the reference), origin at
// the canvas's bottom-left corner, y up, as authored layouts are written. Each element has a
// local space whose origin is its pivot; an affine map (scale, then translate: no rotation in
// the UI) takes local points to canvas space.

#include "engine/math/Vector2.h"
#include "engine/render/RenderDevice.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the bottom-left corner
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const UiRect&) const = default;
};

struct UiAffine {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Vector2 Inverse(Vector2 p) const {
        return {sx != 0 ? (p.x - tx) / sx : 0.0f, sy != 0 ? (p.y - ty) / sy : 0.0f};
    }
    UiRect Apply(const UiRect& r) const;
};

// What a rect transform says about its element.
struct RectSpec {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};  // pivot's offset from the anchors' reference point
    Vector2 sizeDelta{100, 100}; // size beyond the anchors' span (the whole size when they meet)
    Vector2 scale{1, 1};
};

struct RectPlacement {
    UiRect local;      // the rectangle in its own space (its pivot at the origin), before scale
    UiAffine toCanvas;
    UiRect canvasRect() const { return toCanvas.Apply(local); }
};

// The canvas itself: its whole area, pivot at the centre.
RectPlacement PlaceRoot(float canvasWidth, float canvasHeight);
RectPlacement PlaceChild(const RectPlacement& parent, const RectSpec& spec);

// The canvas's scale factor: canvas units -> framebuffer pixels. `match` 0 follows the width,
// 1 the height, between them a geometric blend (a window twice as wide and as tall gives 2).
float CanvasScaleFactor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight,
                        float match);
// A picture of the reference's shape (within a percent: every desktop window's) scales by the
// match as above. Any other shape is a phone's or a tablet's whole screen, where a blend would
// squeeze the reference's width or height and push buttons off its edges: there the canvas
// holds the whole reference and grows along the longer side instead.
float PictureScaleFactor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight,
                         float match);

// Canvas rect -> framebuffer pixels (origin top-left, y down), for a canvas of the given height.
Rect2D ToFramebuffer(const UiRect& r, float canvasHeight, float scale);
// Framebuffer pixels -> canvas point.
Vector2 FromFramebuffer(float px, float py, float canvasHeight, float scale);

// How an image fills its rect when its fill amount is below 1.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left (0) or Right (1). Vertical: Bottom (0) or Top (1). Radial360: Bottom (0),
// Right (1), Top (2), Left (3): where the sweep begins.
struct FillSpec {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;
    bool clockwise = true;  // radial only
};
// The part of a framebuffer rect (with its uv) kept by a linear fill; false when nothing is left.
bool LinearFill(const FillSpec& fill, Rect2D& rect, Rect2D& uv);
// Draws an image quad with its fill: a cut quad for linear fills, the device's radial fan else.
void DrawFilled(RenderDevice& device, const Rect2D& rect, const Rect2D& uv, TextureHandle texture, const Color& color,
                const FillSpec& fill);

}  // namespace engine

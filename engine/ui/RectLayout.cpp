#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiRect UiAffine::Apply(const UiRect& r) const {
    const Vector2 a = Apply(Vector2{r.x, r.y});
    const Vector2 b = Apply(Vector2{r.x + r.w, r.y + r.h});
    // A negative scale swaps the corners; min and abs keep x, y at the bottom-left and the size
    // positive, as UiRect::Contains needs.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectPlacement PlaceRoot(float canvasWidth, float canvasHeight) {
    RectPlacement p;
    p.local = {-canvasWidth * 0.5f, -canvasHeight * 0.5f, canvasWidth, canvasHeight};
    p.toCanvas = {1, 1, canvasWidth * 0.5f, canvasHeight * 0.5f};
    return p;
}

// Sizes and offsets are in the parent's local units, and scale goes only into the map. Under a
// root 720 wide, centred anchors and pivot with position 100 and width 200 give px = 100, local x
// = -100 and tx = 460, so the element spans 360 to 560 on the canvas.
RectPlacement PlaceChild(const RectPlacement& parent, const RectSpec& s) {
    const UiRect& pr = parent.local;
    const float ax0 = pr.x + s.anchorMin.x * pr.w, ay0 = pr.y + s.anchorMin.y * pr.h;
    const float ax1 = pr.x + s.anchorMax.x * pr.w, ay1 = pr.y + s.anchorMax.y * pr.h;
    const float w = (ax1 - ax0) + s.sizeDelta.x, h = (ay1 - ay0) + s.sizeDelta.y;
    // The pivot sits at the same fraction of the anchors' span as of the rect itself.
    const float px = ax0 + (ax1 - ax0) * s.pivot.x + s.anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * s.pivot.y + s.anchoredPosition.y;
    RectPlacement c;
    c.local = {-w * s.pivot.x, -h * s.pivot.y, w, h};
    const UiAffine& a = parent.toCanvas;
    c.toCanvas = {a.sx * s.scale.x, a.sy * s.scale.y, a.sx * px + a.tx, a.sy * py + a.ty};
    return c;
}

float CanvasScaleFactor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight,
                        float match) {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return 1.0f;
    const float lw = std::log2(screenWidth / referenceWidth), lh = std::log2(screenHeight / referenceHeight);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms makes the mix geometric: width ratio 2, height ratio 1 and match 0.5
    // give 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

float PictureScaleFactor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight,
                         float match) {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return 1.0f;
    const float shapeOff = (screenWidth / screenHeight) / (referenceWidth / referenceHeight);
    if (std::abs(shapeOff - 1.0f) <= 0.01f)
        return CanvasScaleFactor(screenWidth, screenHeight, referenceWidth, referenceHeight, match);
    return std::min(screenWidth / referenceWidth, screenHeight / referenceHeight);
}

Rect2D ToFramebuffer(const UiRect& r, float canvasHeight, float scale) {
    // The flip needs the rect's top edge, hence - r.h as well as - r.y.
    return {r.x * scale, (canvasHeight - r.y - r.h) * scale, r.w * scale, r.h * scale};
}

Vector2 FromFramebuffer(float px, float py, float canvasHeight, float scale) {
    if (scale <= 0) return {};
    return {px / scale, canvasHeight - py / scale};
}

bool LinearFill(const FillSpec& fill, Rect2D& rect, Rect2D& uv) {
    const float a = std::clamp(fill.amount, 0.0f, 1.0f);
    if (a <= 0.0f) return false;
    if (fill.method == FillMethod::Horizontal) {
        // Rect and uv lose the same share, so the picture is cut and not squeezed. For a width of
        // 200 at 0.25 from the right, x moves by 150 and 50 remain.
        const float keep = rect.w * a, keepU = uv.w * a;
        if (fill.origin == 1) {  // from the right edge
            rect.x += rect.w - keep;
            uv.x += uv.w - keepU;
        }
        rect.w = keep;
        uv.w = keepU;
    } else if (fill.method == FillMethod::Vertical) {
        // Framebuffer y runs down while v = 0 is the image's top row, so both cut the same way.
        const float keep = rect.h * a, keepV = uv.h * a;
        if (fill.origin == 0) {  // grows up from the bottom edge
            rect.y += rect.h - keep;
            uv.y += uv.h - keepV;
        }
        rect.h = keep;
        uv.h = keepV;
    }
    return true;
}

void DrawFilled(RenderDevice& device, const Rect2D& rect, const Rect2D& uv, TextureHandle texture, const Color& color,
                const FillSpec& fill) {
    if (fill.method == FillMethod::Radial360) {
        // Start directions in the device's angles (0 right, 90 up) for origins bottom, right, top, left.
        static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        // The clamp keeps an out-of-range origin from indexing past the table.
        const float start = kStart[std::clamp(fill.origin, 0, 3)];
        device.DrawRadial2D(rect, uv, texture, color, std::clamp(fill.amount, 0.0f, 1.0f), 0.5f, 0.5f, start, 360.0f,
                            fill.clockwise);
        return;
    }
    Rect2D r = rect, u = uv;
    if (LinearFill(fill, r, u)) device.DrawQuad2D(r, u, texture, color);
}

}  // namespace engine

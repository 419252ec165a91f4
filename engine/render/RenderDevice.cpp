/*
 * Holds the current render device, colour packing, and the radial fill that any device gets
 * through its own 2D calls. DrawRadial2D cuts the rectangle into a fan of triangles around the
 * pivot and passes them to DrawTriangles2D, or to DrawQuad2D when the sweep is a full circle.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/render/NullRenderDevice.h"

namespace engine {

namespace {
NullRenderDevice g_nullDevice;
RenderDevice* g_current = &g_nullDevice;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

std::uint8_t toByte(float c) { return std::uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Red sits in the lowest byte and alpha in the highest, so opaque red is 0xFF0000FF. Components
// outside 0 to 1 are clamped, and 0.5 rounds to 128.
std::uint32_t Color::toRGBA8() const {
    return std::uint32_t(toByte(r)) | std::uint32_t(toByte(g)) << 8 | std::uint32_t(toByte(b)) << 16 |
           std::uint32_t(toByte(a)) << 24;
}

RenderDevice& renderDevice() { return *g_current; }

// Null brings back the built-in null device, so renderDevice() has something to return. The
// pointer is not owned: a device must be replaced here before it is destroyed.
void setRenderDevice(RenderDevice* device) { g_current = device ? device : &g_nullDevice; }

// Angles start at the right and grow counterclockwise on a y-down screen, so 90 points up. Take a
// 100 x 100 rectangle at the origin, pivot in the centre, start 90, clockwise, a quarter of 360:
// the outline runs (50, 0), (100, 0), (100, 50) and gives two triangles.
void RenderDevice::DrawRadial2D(const Rect2D& rect, const Rect2D& uv, TextureHandle texture, const Color& color,
                                float fillAmount, float pivotX, float pivotY, float startDegrees,
                                float rangeDegrees, bool clockwise, BlendMode blend) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const float sweep = fill * std::clamp(rangeDegrees, 0.0f, 360.0f);
    if (sweep <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
    if (sweep >= 360.0f) {
        DrawQuad2D(rect, uv, texture, color, blend);
        return;
    }
    const float left = rect.x, top = rect.y, right = rect.x + rect.w, bottom = rect.y + rect.h;
    const float px = left + std::clamp(pivotX, 0.0f, 1.0f) * rect.w;
    const float py = top + std::clamp(pivotY, 0.0f, 1.0f) * rect.h;
    const float sign = clockwise ? -1.0f : 1.0f;

    auto vertexAt = [&](float x, float y) {
        return Vertex2D{x, y, uv.x + (x - left) / rect.w * uv.w, uv.y + (y - top) / rect.h * uv.h, color};
    };
    // Where a ray from the pivot leaves the rectangle; the pivot may sit on its edge.
    auto borderAt = [&](float degrees) {
        const float dx = std::cos(degrees * kDegToRad), dy = -std::sin(degrees * kDegToRad);
        // The nearest edge ahead of the ray gives the smallest t. Near-zero components are skipped
        // to avoid huge quotients; dx and dy cannot both be that small. The clamp below removes
        // rounding overshoot.
        float t = std::numeric_limits<float>::max();
        if (dx > 1e-6f) t = std::min(t, (right - px) / dx);
        if (dx < -1e-6f) t = std::min(t, (left - px) / dx);
        if (dy > 1e-6f) t = std::min(t, (bottom - py) / dy);
        if (dy < -1e-6f) t = std::min(t, (top - py) / dy);
        return vertexAt(std::clamp(px + dx * t, left, right), std::clamp(py + dy * t, top, bottom));
    };

    // The swept region of a convex rectangle seen from a pivot inside it is star-shaped around the
    // pivot, so its outline (start ray, the corners passed, end ray) fans out from the pivot.
    struct Corner {
        // Degrees from the start ray, measured in the direction of the sweep.
        float offset;
        float x, y;
    };
    std::array<Corner, 4> corners{};
    std::size_t cornerCount = 0;
    for (const auto& [cx, cy] : std::array<std::pair<float, float>, 4>{
             {{left, top}, {right, top}, {right, bottom}, {left, bottom}}}) {
        // A corner under the pivot has no direction and is already the fan's centre.
        if (std::abs(cx - px) < 1e-4f && std::abs(cy - py) < 1e-4f) continue;
        const float angle = std::atan2(-(cy - py), cx - px) / kDegToRad;
        // fmod keeps the sign of its input, so -90 must be lifted to 270. The strict bounds below
        // leave out a corner lying on the start or end ray, since borderAt supplies that point.
        float offset = std::fmod((angle - startDegrees) * sign, 360.0f);
        if (offset < 0.0f) offset += 360.0f;
        if (offset > 0.0f && offset < sweep) corners[cornerCount++] = {offset, cx, cy};
    }
    // At most four: a plain insertion sort (std::sort's unrolled small-range path trips a false
    // array-bounds warning in optimised builds on a four-element array).
    for (std::size_t i = 1; i < cornerCount; ++i)
        for (std::size_t j = i; j > 0 && corners[j].offset < corners[j - 1].offset; --j)
            std::swap(corners[j], corners[j - 1]);

    std::vector<Vertex2D> outline;
    outline.reserve(cornerCount + 2);
    outline.push_back(borderAt(startDegrees));
    for (std::size_t i = 0; i < cornerCount; ++i) outline.push_back(vertexAt(corners[i].x, corners[i].y));
    outline.push_back(borderAt(startDegrees + sign * sweep));

    const Vertex2D centre = vertexAt(px, py);
    std::vector<Vertex2D> triangles;
    triangles.reserve((outline.size() - 1) * 3);
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(outline[i]);
        triangles.push_back(outline[i + 1]);
    }
    DrawTriangles2D(triangles, texture, blend);
}

}  // namespace engine

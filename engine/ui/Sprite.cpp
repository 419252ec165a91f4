#include "engine/ui/Sprite.h"

// The decoder's implementation comes from the packaged stb library.
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Resources.h"

namespace engine {

namespace {

// Coverage of a shape given as a signed distance (negative inside) in pixels, with a one-pixel
// soft edge; sampled at pixel centres.
// Kept apart, with nothing of its own to clean up if a call throws: in the browser build a call
// made where an exception would need cleaning up goes out through a JavaScript trampoline, and
// this loop makes one call per pixel (most of a menu's build time when it sat in fromDistance).
[[gnu::noinline]] void fillAlpha(std::uint8_t* rgba, int w, int h, const std::function<float(float, float)>& sdf) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float d = sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
}

std::shared_ptr<Sprite> fromDistance(std::string name, int w, int h, const std::function<float(float, float)>& sdf) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    fillAlpha(rgba.data(), w, h, sdf);
    return Sprite::FromRgba(std::move(name), w, h, std::move(rgba));
}

// Signed distance to a box centred at (cx, cy) with half sizes hw, hh and corner radius r. It
// measures to a box smaller by r on each side, then subtracts r. With hw = hh = 10 and r = 4, the
// point 10 right of the centre gives 0, on the edge, while the square corner at (10, 10) gives
// about 5.66 - 4 = 1.66, outside the curve.
float boxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Unsigned distance to the nearest point of the segment a-b. Clamping t makes points beyond an end
// measure to that end, so subtracting a half width from the result gives a line with round caps.
// The two ends must differ, or the division is 0 / 0.
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - dx * t, ey = py - dy * t;
    return std::sqrt(ex * ex + ey * ey);
}

// Convex polygon, vertices in order; negative inside.
float polygonDistance(float x, float y, std::initializer_list<std::pair<float, float>> pts) {
    const auto* v = pts.begin();
    const std::size_t n = pts.size();
    float best = 1e9f;
    bool inside = true;
    // The first non-zero cross product sets which side is inside, so the vertices may run either
    // way round. A later edge with the opposite sign puts the point outside.
    float orientation = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [ax, ay] = v[i];
        const auto [bx, by] = v[(i + 1) % n];
        best = std::min(best, segmentDistance(x, y, ax, ay, bx, by));
        const float cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        if (orientation == 0) orientation = cross;
        if (cross * orientation < 0) inside = false;
    }
    return inside ? -best : best;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromRgba(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                                         TextureFilter filter) {
    // Widening to size_t before multiplying keeps large dimensions from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->m_name = std::move(name);
    s->m_width = width;
    s->m_height = height;
    s->m_rgba = std::move(rgba);
    s->m_filter = filter;
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    // The extra parentheses round the first iterator stop the line from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(file.stem().string(), bytes);
}

std::shared_ptr<Sprite> Sprite::LoadFromMemory(std::string name, std::span<const std::uint8_t> encoded) {
    // stb takes the length as an int, so a larger buffer is refused before the cast.
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which matches the size FromRgba checks;
    // `channels` receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
    if (!data) return nullptr;
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return FromRgba(std::move(name), w, h, std::move(rgba));
}

std::shared_ptr<Sprite> Sprite::LoadResource(const std::string& path) {
    const auto file = Resources::FindFile(path, {".png"});
    return file ? LoadFromFile(*file) : nullptr;
}

std::shared_ptr<Sprite> Sprite::Circle(int diameter) {
    const float r = static_cast<float>(diameter) * 0.5f;
    return fromDistance("circle", diameter, diameter, [r](float x, float y) {
        return std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) - r;
    });
}

std::shared_ptr<Sprite> Sprite::Ring(int diameter, int thickness) {
    const float r = static_cast<float>(diameter) * 0.5f, t = static_cast<float>(thickness);
    return fromDistance("ring", diameter, diameter, [r, t](float x, float y) {
        const float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r));
        // max intersects two shapes: inside the outer circle and outside the inner one. With r =
        // 10 and t = 3, d = 8.5 gives -1.5, the middle of the band.
        return std::max(d - r, (r - t) - d);
    });
}

std::shared_ptr<Sprite> Sprite::RoundedRect(int width, int height, int radius) {
    const float hw = static_cast<float>(width) * 0.5f, hh = static_cast<float>(height) * 0.5f;
    const float r = std::clamp(static_cast<float>(radius), 0.0f, std::min(hw, hh));
    auto s = fromDistance("rounded", width, height,
                          [=](float x, float y) { return boxDistance(x, y, hw, hh, hw, hh, r); });
    // One pixel beyond the curve, so the stretched middle is solid.
    const int b = static_cast<int>(std::ceil(r)) + 1;
    // A border needs at least one pixel of middle each way: radius 8 gives b = 9, so both sides
    // must be 19 or more.
    if (s && 2 * b < width && 2 * b < height) s->SetBorder({b, b, b, b});
    return s;
}

std::shared_ptr<Sprite> Sprite::RoundedFrame(int width, int height, int radius, int thickness) {
    const float hw = static_cast<float>(width) * 0.5f, hh = static_cast<float>(height) * 0.5f;
    const float r = std::clamp(static_cast<float>(radius), 0.0f, std::min(hw, hh));
    const float t = std::clamp(static_cast<float>(thickness), 1.0f, std::min(hw, hh));
    auto s = fromDistance("frame", width, height, [=](float x, float y) {
        const float d = boxDistance(x, y, hw, hh, hw, hh, r);
        // Keeps a band from the edge to t pixels inside it. With t = 2, d = -1 gives -1, in the
        // band, and d = -5 gives 3, in the hollow.
        return std::max(d, -t - d);
    });
    // The larger of radius and thickness counts, so a corner cell holds the whole curve and the
    // full width of the frame.
    const int b = static_cast<int>(std::ceil(std::max(r, t))) + 1;
    if (s && 2 * b < width && 2 * b < height) s->SetBorder({b, b, b, b});
    return s;
}

std::shared_ptr<Sprite> Sprite::MakeIcon(Icon icon, int size) {
    const float s = static_cast<float>(std::max(size, 4));
    const float m = s * 0.18f;  // margin
    std::function<float(float, float)> sdf;
    switch (icon) {
        case Icon::ArrowLeft:
            sdf = [=](float x, float y) { return polygonDistance(x, y, {{s - m, m}, {s - m, s - m}, {m, s * 0.5f}}); };
            break;
        case Icon::ArrowRight:
            sdf = [=](float x, float y) { return polygonDistance(x, y, {{m, m}, {s - m, s * 0.5f}, {m, s - m}}); };
            break;
        case Icon::ArrowUp:
            sdf = [=](float x, float y) { return polygonDistance(x, y, {{s * 0.5f, m}, {s - m, s - m}, {m, s - m}}); };
            break;
        case Icon::ArrowDown:
            sdf = [=](float x, float y) { return polygonDistance(x, y, {{m, m}, {s - m, m}, {s * 0.5f, s - m}}); };
            break;
        case Icon::Swap:
            // Two opposed arrows, one above the other: the steering is turned round.
            sdf = [=](float x, float y) {
                const float w = s * 0.06f, h = s * 0.17f;
                const float c1 = s * 0.33f, c2 = s * 0.67f;
                const float top = std::min(polygonDistance(x, y, {{s * 0.6f, c1 - h}, {s - m, c1}, {s * 0.6f, c1 + h}}),
                                           segmentDistance(x, y, m, c1, s * 0.64f, c1) - w);
                const float bottom = std::min(polygonDistance(x, y, {{s * 0.4f, c2 - h}, {m, c2}, {s * 0.4f, c2 + h}}),
                                              segmentDistance(x, y, s * 0.36f, c2, s - m, c2) - w);
                return std::min(top, bottom);
            };
            break;
        case Icon::Pause:
            sdf = [=](float x, float y) {
                const float bw = s * 0.12f, bh = s * 0.5f - m;
                return std::min(boxDistance(x, y, s * 0.35f, s * 0.5f, bw, bh, 1.0f),
                                boxDistance(x, y, s * 0.65f, s * 0.5f, bw, bh, 1.0f));
            };
            break;
        case Icon::Play:
            sdf = [=](float x, float y) { return polygonDistance(x, y, {{m * 1.3f, m}, {s - m, s * 0.5f}, {m * 1.3f, s - m}}); };
            break;
        case Icon::Close:
            sdf = [=](float x, float y) {
                const float w = s * 0.08f;
                return std::min(segmentDistance(x, y, m, m, s - m, s - m), segmentDistance(x, y, s - m, m, m, s - m)) - w;
            };
            break;
        case Icon::Check:
            sdf = [=](float x, float y) {
                const float w = s * 0.08f;
                return std::min(segmentDistance(x, y, m, s * 0.55f, s * 0.42f, s - m),
                                segmentDistance(x, y, s * 0.42f, s - m, s - m, m)) - w;
            };
            break;
        case Icon::Lock:
            sdf = [=](float x, float y) {
                const float body = boxDistance(x, y, s * 0.5f, s * 0.66f, s * 0.3f, s * 0.2f, s * 0.04f);
                const float cx = s * 0.5f, cy = s * 0.42f, r = s * 0.18f;
                const float arc = std::abs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r) - s * 0.05f;
                return std::min(body, y < cy + s * 0.05f ? arc : 1e9f);
            };
            break;
        case Icon::Muted:
            // A speaker with a cross where its sound would come out.
            sdf = [=](float x, float y) {
                const float box = boxDistance(x, y, (m + s * 0.31f) * 0.5f, s * 0.5f, (s * 0.31f - m) * 0.5f, s * 0.12f, 1.0f);
                const float cone = polygonDistance(x, y, {{s * 0.3f, s * 0.38f}, {s * 0.54f, s * 0.2f},
                                                          {s * 0.54f, s * 0.8f}, {s * 0.3f, s * 0.62f}});
                const float speaker = std::min(box, cone);
                const float w = s * 0.06f, a = s * 0.62f, b = s - m, lo = s * 0.38f, hi = s * 0.62f;
                const float cross = std::min(segmentDistance(x, y, a, lo, b, hi), segmentDistance(x, y, a, hi, b, lo)) - w;
                return std::min(speaker, cross);
            };
            break;
        case Icon::Star:
            sdf = [=](float x, float y) {
                // Five-pointed star as the union of its five spike triangles.
                const float cx = s * 0.5f, cy = s * 0.53f, ro = s * 0.5f - m * 0.5f, ri = ro * 0.4f;
                float d = 1e9f;
                for (int k = 0; k < 5; ++k) {
                    const float a = -1.5708f + k * 1.25664f;
                    const float al = a - 0.62832f, ar = a + 0.62832f;
                    d = std::min(d, polygonDistance(x, y, {{cx + ri * std::cos(al), cy + ri * std::sin(al)},
                                                           {cx + ro * std::cos(a), cy + ro * std::sin(a)},
                                                           {cx + ri * std::cos(ar), cy + ri * std::sin(ar)},
                                                           {cx, cy}}));
                }
                return d;
            };
            break;
    }
    return fromDistance("icon", size, size, sdf);
}

float Sprite::alphaAt(float u, float v) const {
    if (m_rgba.empty()) return 0.0f;
    // u = 1 lands one past the last column, for instance 64 in a sprite 64 wide, and the clamp
    // brings it back to 63. Row 0 is the top, so v = 0 reads the image's top edge.
    const int x = std::clamp(static_cast<int>(u * m_width), 0, m_width - 1);
    const int y = std::clamp(static_cast<int>(v * m_height), 0, m_height - 1);
    return m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4 + 3] / 255.0f;
}

// The pixel pointer is handed over on each call, so m_rgba has to outlive the sprite's creation.
TextureHandle Sprite::texture() { return m_texture.get(m_width, m_height, m_rgba.data(), m_filter); }

}  // namespace engine

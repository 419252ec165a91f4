// Draws the game's application icon: a rounded tile with the four-lane road running into the
// distance under a dusk sky, and the player's red car in a lane with its turbo flame. Shapes
// are exact distance tests, supersampled per pixel, so every size is drawn afresh rather than
// scaled from one bitmap (small sizes stay crisp).
//
//   tl_icon [--maskable] OUT_DIR NAME SIZE...   writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE
// --maskable fills the whole square, the picture drawn smaller, so the car stays inside the
// circle that a launcher's mask of any shape keeps (the middle 80 %).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <stb/stb_image_write.h>

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints `top` over `under` with the top colour's own alpha.
Rgba Over(Rgba under, Rgba top) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {};
    auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance to a rounded box centred at (cx, cy) with half sizes (hx, hy).
float RoundBox(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    const float qx = std::fabs(x - cx) - hx + radius;
    const float qy = std::fabs(y - cy) - hy + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The picture in unit coordinates: x, y in [0, 1], y down.
constexpr float kHorizon = 0.40f;

// Road edges at height y: a trapezoid from a narrow far end to the full width near the viewer.
float RoadHalfWidth(float y) { return 0.03f + (y - kHorizon) / (1 - kHorizon) * 0.47f; }

Rgba Sample(float x, float y, bool maskable) {
    const Rgba skyTop{0.16f, 0.10f, 0.38f, 1}, skyLow{0.98f, 0.55f, 0.30f, 1};
    const Rgba grass{0.13f, 0.42f, 0.22f, 1}, asphalt{0.20f, 0.21f, 0.25f, 1};
    const Rgba paint{0.97f, 0.95f, 0.85f, 1}, red{0.90f, 0.12f, 0.14f, 1}, glass{0.55f, 0.80f, 0.95f, 1};
    const Rgba flame{1.0f, 0.78f, 0.15f, 1}, tyre{0.08f, 0.08f, 0.10f, 1};

    // The tile: everything outside the rounded square stays transparent, unless a launcher
    // cuts its own shape out of the full square.
    if (maskable) {
        x = 0.5f + (x - 0.5f) * 1.25f;
        y = 0.5f + (y - 0.5f) * 1.25f;
    } else if (RoundBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.16f) > 0) {
        return {};
    }

    Rgba c = y < kHorizon ? Mix(skyTop, skyLow, Clamp01(y / kHorizon)) : grass;
    if (y < kHorizon) {
        const float sun = std::hypot(x - 0.5f, y - kHorizon) - 0.13f;
        if (sun < 0) c = Mix(c, Rgba{1.0f, 0.88f, 0.45f, 1}, 0.85f);
    } else {
        const float half = RoadHalfWidth(y);
        const float u = (x - 0.5f) / half;  // -1 .. 1 across the road
        if (std::fabs(u) <= 1) {
            c = asphalt;
            // Three dashed lane lines between four lanes, dashes growing toward the viewer.
            const float depth = (y - kHorizon) / (1 - kHorizon);
            const bool dash = std::fmod(std::sqrt(depth) * 9.0f, 1.0f) < 0.55f;
            for (float line : {-0.5f, 0.0f, 0.5f})
                if (dash && std::fabs(u - line) < 0.035f) c = paint;
            if (std::fabs(u) > 0.95f) c = paint;
        }
    }

    // The car from behind, in the second lane from the right: body, cabin, tyres, a flame.
    const float cx = 0.5f + RoadHalfWidth(0.80f) * 0.25f, cy = 0.78f;
    const float flameD = RoundBox(x, y, cx, cy + 0.12f, 0.05f, 0.04f, 0.04f);
    if (flameD < 0) c = Over(c, Rgba{flame.r, flame.g, flame.b, Clamp01(0.9f - (y - cy - 0.08f) * 6)});
    for (float side : {-1.0f, 1.0f})
        if (RoundBox(x, y, cx + side * 0.13f, cy + 0.06f, 0.035f, 0.05f, 0.015f) < 0) c = tyre;
    if (RoundBox(x, y, cx, cy + 0.02f, 0.15f, 0.075f, 0.04f) < 0) c = red;
    if (RoundBox(x, y, cx, cy - 0.08f, 0.10f, 0.055f, 0.04f) < 0) c = red;
    if (RoundBox(x, y, cx, cy - 0.08f, 0.075f, 0.035f, 0.025f) < 0) c = glass;
    for (float side : {-1.0f, 1.0f})
        if (RoundBox(x, y, cx + side * 0.10f, cy + 0.01f, 0.03f, 0.015f, 0.01f) < 0) c = flame;
    return c;
}

std::vector<std::uint8_t> Draw(int size, bool maskable) {
    constexpr int kSub = 4;  // 4x4 samples per pixel
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int pxl = 0; pxl < size; ++pxl) {
            Rgba sum{};
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba s = Sample((static_cast<float>(pxl) + (sx + 0.5f) / kSub) / static_cast<float>(size),
                                          (static_cast<float>(py) + (sy + 0.5f) / kSub) / static_cast<float>(size),
                                          maskable);
                    // Premultiplied, so transparent samples at the rim do not darken the edge.
                    sum.r += s.r * s.a, sum.g += s.g * s.a, sum.b += s.b * s.a, sum.a += s.a;
                }
            const std::size_t i = (static_cast<std::size_t>(py) * size + pxl) * 4;
            const float a = sum.a / (kSub * kSub);
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); };
            px[i + 0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            px[i + 1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            px[i + 2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            px[i + 3] = byte(a);
        }
    }
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
    const int first = maskable ? 2 : 1;
    if (argc < first + 3) {
        std::fprintf(stderr, "usage: tl_icon [--maskable] OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[first];
    const std::string name = argv[first + 1];
    for (int i = first + 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || size < 8 || size > 1024) {
            std::fprintf(stderr, "tl_icon: size %s is not a whole number from 8 to 1024\n", argv[i]);
            return 2;
        }
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = out / dim / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / (name + ".png");
        const int s = static_cast<int>(size);
        const std::vector<std::uint8_t> px = Draw(s, maskable);
        if (ec || !stbi_write_png(file.c_str(), s, s, 4, px.data(), s * 4)) {
            std::fprintf(stderr, "tl_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

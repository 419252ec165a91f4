#pragma once
// What a screenshot looks like to players with each kind of colour vision deficiency: the
// full-severity simulation matrices of Machado, Oliveira and Fernandes (2009), applied in linear
// RGB; and plain grayscale by relative luminance.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cvd {

enum class Vision { Normal, Gray, Protanopia, Deuteranopia, Tritanopia };

struct Rgb {
    float r, g, b;  // linear, 0..1
};

inline float ToLinear(std::uint8_t v) {
    const float c = static_cast<float>(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline float Luminance(Rgb c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
inline float Contrast(float la, float lb) { return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f); }

inline Rgb Simulate(Rgb c, Vision v) {
    using M = std::array<float, 9>;
    static constexpr M kProtan = {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                  0.099216f, -0.003882f, -0.048116f, 1.051998f};
    static constexpr M kDeutan = {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                  0.047413f, -0.011820f, 0.042940f, 0.968881f};
    static constexpr M kTritan = {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                  0.147602f, 0.004733f, 0.691367f, 0.303900f};
    const M* m = nullptr;
    switch (v) {
        case Vision::Normal: return c;
        case Vision::Gray: {
            const float y = Luminance(c);
            return {y, y, y};
        }
        case Vision::Protanopia: m = &kProtan; break;
        case Vision::Deuteranopia: m = &kDeutan; break;
        case Vision::Tritanopia: m = &kTritan; break;
    }
    const M& k = *m;
    auto clamp = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    return {clamp(k[0] * c.r + k[1] * c.g + k[2] * c.b), clamp(k[3] * c.r + k[4] * c.g + k[5] * c.b),
            clamp(k[6] * c.r + k[7] * c.g + k[8] * c.b)};
}

// A screenshot as linear RGB, top row first.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Rgb at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    Image Seen(Vision v) const {
        Image out = *this;
        for (Rgb& p : out.px) p = Simulate(p, v);
        return out;
    }
};

}  // namespace cvd

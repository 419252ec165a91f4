#include "engine/render/PixelRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect FitAspect(int surfaceWidth, int surfaceHeight, float aspect) {
    const int sw = std::max(surfaceWidth, 1), sh = std::max(surfaceHeight, 1);
    if (!(aspect > 0.0f)) return {0, 0, sw, sh};
    // Rounded to the nearest pixel, and a surface within a pixel of the aspect keeps no bars.
    const int wideW = static_cast<int>(std::lround(static_cast<double>(sh) * aspect));
    if (wideW < sw) {
        const int w = std::max(wideW, 1);
        return {(sw - w) / 2, 0, w, sh};
    }
    const int h = std::clamp(static_cast<int>(std::lround(static_cast<double>(sw) / aspect)), 1, sh);
    return {0, (sh - h) / 2, sw, h};
}

}  // namespace engine

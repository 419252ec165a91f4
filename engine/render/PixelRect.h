#pragma once
// A rectangle of whole pixels on a drawing surface, origin top-left, y down.

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest rect of the given width-over-height aspect that fits the surface, centred: the
// rest is bars at the sides (a wide surface) or above and below (a tall one). Never empty.
PixelRect FitAspect(int surfaceWidth, int surfaceHeight, float aspect);

}  // namespace engine

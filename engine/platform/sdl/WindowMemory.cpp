#include "engine/platform/sdl/WindowMemory.h"

#include <algorithm>

#include "engine/app/Preferences.h"

namespace engine::sdl {

namespace {

constexpr const char* kWidthKey = "window.width";
constexpr const char* kHeightKey = "window.height";
constexpr const char* kFullscreenKey = "window.fullscreen";

// Beyond any display made; a side this large (or below one) was not written by us.
constexpr int kMaxBelievableSide = 16384;

// -1 when the key is missing, of another type, or out of belief.
int readSide(const char* key) {
    const int v = Preferences::GetInt(key, -1);
    return v >= 1 && v <= kMaxBelievableSide ? v : -1;
}

// A window bigger than the display (saved on a larger one) shrinks whole, keeping the shape the
// player gave it; then each side is raised to the minimum, which wins over a tiny display.
void fit(int& w, int& h, int usableWidth, int usableHeight) {
    if (usableWidth > 0 && usableHeight > 0 && (w > usableWidth || h > usableHeight)) {
        const double shrink = std::min(double(usableWidth) / w, double(usableHeight) / h);
        w = std::max(1, int(w * shrink));
        h = std::max(1, int(h * shrink));
    }
    w = std::max(w, kMinWindowWidth);
    h = std::max(h, kMinWindowHeight);
}

}  // namespace

WindowState LoadWindowState(const WindowState& fallback, int usableWidth, int usableHeight) {
    WindowState s = fallback;
    const int w = readSide(kWidthKey), h = readSide(kHeightKey);
    // Half a size is no size: one damaged side would give the window a shape nobody chose.
    if (w > 0 && h > 0) {
        s.width = w;
        s.height = h;
        fit(s.width, s.height, usableWidth, usableHeight);
    }
    const int fs = Preferences::GetInt(kFullscreenKey, -1);
    if (fs == 0 || fs == 1) s.fullscreen = fs == 1;
    return s;
}

bool StoreWindowState(const WindowState& state) {
    Preferences::SetInt(kWidthKey, state.width);
    Preferences::SetInt(kHeightKey, state.height);
    Preferences::SetInt(kFullscreenKey, state.fullscreen ? 1 : 0);
    return Preferences::Save();
}

}  // namespace engine::sdl

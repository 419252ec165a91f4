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

int fit(int v, int lo, int usable) {
    // A display smaller than the minimum still gets a usable window; the minimum wins.
    const int hi = usable > 0 ? std::max(usable, lo) : kMaxBelievableSide;
    return std::clamp(v, lo, hi);
}

}  // namespace

WindowState LoadWindowState(const WindowState& fallback, int usableWidth, int usableHeight) {
    WindowState s = fallback;
    const int w = readSide(kWidthKey), h = readSide(kHeightKey);
    // Half a size is no size: one damaged side would give the window a shape nobody chose.
    if (w > 0 && h > 0) {
        s.width = fit(w, kMinWindowWidth, usableWidth);
        s.height = fit(h, kMinWindowHeight, usableHeight);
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

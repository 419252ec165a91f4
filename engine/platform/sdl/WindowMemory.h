#pragma once
// The window's size and fullscreen state kept between runs, in the player's settings
// (Preferences, under "window." keys so they never meet the game's own settings).

namespace engine::sdl {

struct WindowState {
    int width = 540;  // the windowed size in points, also while fullscreen: what leaving it returns to
    int height = 960;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

// Smaller than this the portrait canvas is unreadable.
inline constexpr int kMinWindowWidth = 270;
inline constexpr int kMinWindowHeight = 480;

// The stored state, or `fallback` when there is none or it is damaged (a missing key, a wrong
// type, a side that no screen has). A believable size too big for the usable area of the
// display (`usableWidth`/`usableHeight`; 0 when unknown leaves it unbounded) shrinks to fit it,
// keeping its shape, and no side goes below the minimum.
WindowState LoadWindowState(const WindowState& fallback, int usableWidth, int usableHeight);

// Writes the state into the settings and saves them. False when the file could not be written
// (the run goes on; the next start opens at the old size).
bool StoreWindowState(const WindowState& state);

}  // namespace engine::sdl

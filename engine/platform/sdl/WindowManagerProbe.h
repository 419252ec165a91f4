#pragma once
// Whether a window manager runs on the window's X display. Without one, SDL's desktop fullscreen
// only pretends: the window keeps its size and place while SDL reports the display's, so the
// game makes fullscreen itself by moving and sizing the window.

struct SDL_Window;

namespace engine::sdl {

// False only when the window is on X and the display's root names no window manager (the
// _NET_SUPPORTING_WM_CHECK property every EWMH manager sets). True elsewhere and when unsure.
bool HasWindowManager(SDL_Window* window);

}  // namespace engine::sdl

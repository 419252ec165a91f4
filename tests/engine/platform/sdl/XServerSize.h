#pragma once
// The window's size as the X server has it, which SDL's own word need not be. Nothing when the
// window is not on X. Apart from the tests, whose names Xlib's macros would clash with.
#include <optional>
#include <utility>

struct SDL_Window;

std::optional<std::pair<int, int>> ServerWindowSize(SDL_Window* window);

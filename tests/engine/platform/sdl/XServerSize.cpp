#include "XServerSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Xlib from the copy SDL loaded, so the tests need not link it.
std::optional<std::pair<int, int>> ServerWindowSize(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return std::nullopt;
    using Sync = int (*)(Display*, Bool);
    using Attributes = int (*)(Display*, Window, XWindowAttributes*);
    auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(xlib, "XSync"));
    auto attributes = reinterpret_cast<Attributes>(SDL_LoadFunction(xlib, "XGetWindowAttributes"));
    std::optional<std::pair<int, int>> size;
    XWindowAttributes a{};
    if (sync && attributes) {
        sync(info.info.x11.display, False);
        if (attributes(info.info.x11.display, info.info.x11.window, &a)) size = std::pair{a.width, a.height};
    }
    SDL_UnloadObject(xlib);
    return size;
}

#include "engine/platform/sdl/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
}  // namespace engine::sdl
#include <X11/Xatom.h>
namespace engine::sdl {

namespace {

// Xlib comes from the library SDL itself loaded, so the game does not link it for one question.
struct Xlib {
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using DefaultRoot = Window (*)(Display*);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    void* library = nullptr;
    InternAtom internAtom = nullptr;
    DefaultRoot defaultRoot = nullptr;
    GetProperty getProperty = nullptr;
    Free xfree = nullptr;

    Xlib() {
        library = SDL_LoadObject("libX11.so.6");
        if (!library) return;
        internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(library, "XInternAtom"));
        defaultRoot = reinterpret_cast<DefaultRoot>(SDL_LoadFunction(library, "XDefaultRootWindow"));
        getProperty = reinterpret_cast<GetProperty>(SDL_LoadFunction(library, "XGetWindowProperty"));
        xfree = reinterpret_cast<Free>(SDL_LoadFunction(library, "XFree"));
    }
    ~Xlib() {
        if (library) SDL_UnloadObject(library);
    }
    bool usable() const { return internAtom && defaultRoot && getProperty && xfree; }
};

}  // namespace

bool HasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    const Xlib x;
    if (!x.usable()) return true;
    Display* display = info.info.x11.display;
    const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = x.getProperty(display, x.defaultRoot(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                     &count, &after, &data);
    if (data) x.xfree(data);
    if (status != Success) return true;
    return type == XA_WINDOW && count == 1;
}

#else

bool HasWindowManager(SDL_Window*) { return true; }

#endif

}  // namespace engine::sdl

#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/StartupTimes.h"
#include "engine/platform/sdl/WindowManagerProbe.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only: the session bus client SDL starts and SDL's own GL loader keep small
// allocations for the life of the process. They are not ours to free, and a leak report on them
// would hide real ones.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libSDL2-2.0.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\n"
           "leak:_dri.so\nleak:libLLVM\nleak:libgallium\n";
}

// The software GL driver's code generator (libLLVM) keeps thread-local data, which the C library
// allocates with malloc on first use since the driver is loaded at run time. GCC 12's sanitizer
// runtime still guesses such a block's bounds the way glibc 2.19 to 2.24 laid them out: when the
// block starts 16 bytes past a page boundary (for the driver's 24-byte block, one placement in
// 256), it takes the allocator's own chunk header for the bounds, and the leak check at exit
// scans from a tiny bogus address and dies ("Tracer caught signal 11"). Without the guess the
// check still scans those blocks, as allocations of the dynamic loader, so nothing they point to
// is reported as leaked. An ASAN_OPTIONS setting given at run time still takes precedence.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace engine::sdl {

namespace {

// The GL driver stays loaded until exit once any window used it: unloading and reloading it per
// window is slow, and what it keeps for the process would be reported from a vanished module.
bool g_glDriverPinned = false;

struct ContextAttempt {
    int profile, major, minor;
};

// ES first: what our shaders are written in. Desktop core when the driver has no ES.
constexpr ContextAttempt kAttempts[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
};

void setAttributes(const ContextAttempt& a) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
}

const char* glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowConfig& config, std::string& error) {
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a window (") + SDL_GetError() +
                    "); run with --headless where there is no display";
            return nullptr;
        }
    }
    // With no display SDL quietly falls back to drawing off screen: a game that nobody can see
    // but that looks as if it started. Only an explicit SDL_VIDEODRIVER may ask for that.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error = "no display to open a window on; run with --headless where there is no display";
        return nullptr;
    }
    if (!g_glDriverPinned && SDL_GL_LoadLibrary(nullptr) == 0) {
        g_glDriverPinned = true;
#if defined(__GLIBC__)
        // A software GL driver takes and frees big scratch blocks every frame. By default the C
        // library hands them back to the kernel each time and then pays page faults to get them
        // again: about a third of a frame with 500 meshes. Keeping some slack avoids that.
        mallopt(M_TOP_PAD, 16 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string lastError;
    engine::startup::Mark("video");
    for (const ContextAttempt& attempt : kAttempts) {
        setAttributes(attempt);
        SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              config.width, config.height, flags);
        if (!window) {
            lastError = SDL_GetError();
            continue;
        }
        engine::startup::Mark("window");
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            lastError = SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        self->m_window = window;
        self->m_context = context;
        self->m_es = attempt.profile == SDL_GL_CONTEXT_PROFILE_ES;
        self->m_windowedWidth = config.width;
        self->m_windowedHeight = config.height;
        break;
    }
    if (!self->m_window) {
        error = "cannot create an OpenGL ES 3.0 or OpenGL 3.3 context (" + lastError + ")";
        return nullptr;
    }
    self->m_hasWindowManager = HasWindowManager(self->m_window);
    if (config.fullscreen && !self->m_hasWindowManager) {
        // Opened "fullscreen" by SDL's word only: undo that and cover the display ourselves.
        SDL_SetWindowFullscreen(self->m_window, 0);
        SDL_SetWindowSize(self->m_window, config.width, config.height);
        self->m_windowedX = self->m_windowedY = SDL_WINDOWPOS_CENTERED;
        self->coverDisplay();
    }
    SDL_GL_MakeCurrent(self->m_window, self->m_context);
    // Adaptive vsync where offered, else plain vsync; a driver without either just runs free.
    if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    self->m_glVersion = glString(GL_VERSION);
    self->m_glRenderer = glString(GL_RENDERER);
    engine::startup::Mark("gl_context");
    return self;
}

SdlWindow::~SdlWindow() {
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
}

void quitVideo() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (g_glDriverPinned) SDL_GL_UnloadLibrary();
    g_glDriverPinned = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(m_window, &w, nullptr);
    return w;
}

int SdlWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(m_window, nullptr, &h);
    return h;
}

int SdlWindow::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(m_window, &w, nullptr);
    return w;
}

int SdlWindow::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, nullptr, &h);
    return h;
}

bool SdlWindow::isFullscreen() const {
    return m_coversDisplay ||
           (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    if (on) {
        SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
        SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
        if (m_hasWindowManager)
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        else
            coverDisplay();
        return;
    }
    if (m_coversDisplay) {
        m_coversDisplay = false;
        SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
    } else {
        SDL_SetWindowFullscreen(m_window, 0);
    }
    // Asked for by name, whatever SDL or a window manager would restore: SDL's fullscreen without
    // a window manager kept the display's size as the window's while X gave the old one back, and
    // the picture was drawn for a surface twice as big and shown cropped.
    SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
}

// Nobody else will: the window takes the whole display it is on. Marked first, so the size
// events it causes are known for fullscreen ones.
void SdlWindow::coverDisplay() {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(m_window), 0), &display) != 0) return;
    m_coversDisplay = true;
    SDL_SetWindowPosition(m_window, display.x, display.y);
    SDL_SetWindowSize(m_window, display.w, display.h);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(m_window); }

std::uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(m_window); }

}  // namespace engine::sdl

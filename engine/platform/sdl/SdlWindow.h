#pragma once
// The game's window and its GL context. Asks for OpenGL ES 3.0 first (the dialect our shaders are
// written in, as on phones and the web) and falls back to desktop GL 3.3 core.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::sdl {

struct WindowConfig {
    std::string title = "Turbo Lanes";
    int width = 540;  // window size in points; portrait like the phones the game is made for
    int height = 960;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool hidden = false;      // tests and benchmarks that only read pixels back
    bool vsync = true;
};

class SdlWindow {
public:
    // Initialises SDL's video subsystem as needed (it stays up until quitVideo). On failure returns null and explains in `error`
    // (no display, no usable GL); never exits the process.
    static std::unique_ptr<SdlWindow> create(const WindowConfig& config, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool contextIsEs() const { return m_es; }
    const std::string& glVersion() const { return m_glVersion; }  // e.g. "OpenGL ES 3.2 Mesa 22.3.6"
    const std::string& glRenderer() const { return m_glRenderer; }  // e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"

    // Window size in points and drawable size in pixels (they differ on HiDPI screens).
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;

    bool isFullscreen() const;
    // Leaving fullscreen returns to the size the window had before it (or was opened with).
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }

    void swap();
    SDL_Window* handle() const { return m_window; }
    std::uint32_t windowId() const;

private:
    SdlWindow() = default;
    void coverDisplay();
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_es = false;
    int m_windowedWidth = 0, m_windowedHeight = 0;  // what leaving fullscreen returns to
    int m_windowedX = 0, m_windowedY = 0;
    bool m_hasWindowManager = true;
    bool m_coversDisplay = false;  // fullscreen made by hand, where no window manager would
    std::string m_glVersion, m_glRenderer;
};

// Shuts SDL's video down after the last window is gone. The platform leaves it to process exit
// (see SdlPlatform.cpp); this is for programs that must hand the display back early.
void quitVideo();

}  // namespace engine::sdl

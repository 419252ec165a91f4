#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/WindowMemory.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/ui/Canvas.h"


namespace engine {

namespace {

class SdlPlatform final : public Platform {
public:
    // `remembered` is the state the window was opened in, when it is to be kept between runs.
    SdlPlatform(std::unique_ptr<sdl::SdlWindow> window, std::unique_ptr<gl::GlRenderDevice> device,
                std::optional<sdl::WindowState> remembered)
        : m_window(std::move(window)), m_device(std::move(device)), m_remember(remembered.has_value()) {
        if (remembered) m_stored = m_state = *remembered;
        syncFramebufferSize();
        setRenderDevice(m_device.get());
        m_counterHz = double(SDL_GetPerformanceFrequency());
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            m_controllers = true;
            // A user's own pad mappings, in SDL's controller database format.
            const auto mappings = Application::configPath() / "gamecontrollerdb.txt";
            std::error_code ec;
            if (std::filesystem::exists(mappings, ec) &&
                SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
                log::Warning("cannot read controller mappings %s: %s", mappings.c_str(), SDL_GetError());
            // Pads present at start arrive as device-added events too, so opening happens there.
        }
    }

    ~SdlPlatform() override {
        rememberWindowNow();
        for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
        if (m_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        setRenderDevice(nullptr);
        m_device.reset();
        m_window.reset();
        // SDL's video stays up until the process ends: shutting it down unloads the GL driver,
        // whose own process-lifetime allocations would then be reported as leaks of a vanished
        // module, hiding real ones.
    }

    bool isHeadless() const override { return false; }

    void PumpEvents(InputCommand& cmd) override {
        // Game code lays out its UI and aims its cameras in Update, so the size must be current
        // before the ticks, not only when drawing.
        syncFramebufferSize();
        updatePointerMapping();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: m_closed = true; break;
                case SDL_WINDOWEVENT: windowEvent(e.window); break;
                case SDL_CONTROLLERDEVICEADDED:
                    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                        m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                    break;
                case SDL_CONTROLLERDEVICEREMOVED: {
                    const auto it = m_pads.find(e.cdevice.which);
                    if (it != m_pads.end()) {
                        SDL_GameControllerClose(it->second);
                        m_pads.erase(it);
                    }
                    break;
                }
                default: break;
            }
            m_input.Handle(e);
        }
        m_input.Fill(cmd);
        // The window's own actions, on whatever keys the player gave them.
        if (cmd.keysPressed & InputCommand::Bit(ActionKey(Action::Fullscreen))) toggleFullscreen();
        if (cmd.keysPressed & InputCommand::Bit(ActionKey(Action::Screenshot))) m_screenshotRequested = true;
        // A drag resizes many times a second; the size is written once the player lets go.
        if (m_resizedAt >= 0 && NowSeconds() - m_resizedAt >= kResizeSettleSeconds) rememberWindowNow();
    }

    double NowSeconds() override { return double(SDL_GetPerformanceCounter()) / m_counterHz; }

    void RenderFrame() override {
        drawWorld();
        if (m_screenshotRequested) {
            m_screenshotRequested = false;
            const auto path = nextScreenshotPath(Application::persistentDataPath() / "screenshots");
            std::string error;
            if (capture(path.string(), error))
                log::Info("screenshot saved to %s", path.c_str());
            else
                log::Warning("screenshot not saved: %s", error.c_str());
        }
        m_window->swap();
        m_presented = true;
    }

    std::optional<FrameImage> CaptureFrame() override {
        if (!m_presented) return std::nullopt;
        // The back buffer is undefined after a swap, so the world is drawn once more and read
        // before it is shown; unchanged since RenderFrame, it is the frame last presented.
        drawWorld();
        return readFrame();
    }

    bool SaveScreenshot(const std::string& pngPath) override {
        const auto frame = CaptureFrame();
        if (!frame) return false;
        std::string error;
        if (writePng(pngPath, frame->width, frame->height, frame->rgba, error)) return true;
        log::Warning("%s", error.c_str());
        return false;
    }

    bool windowClosed() const override { return m_closed; }

private:
    void syncFramebufferSize() {
        const int w = m_window->drawableWidth(), h = m_window->drawableHeight();
        m_device->setSurface(w, h, ReferencePicture(w, h));
    }

    void drawWorld() {
        syncFramebufferSize();
        m_device->beginFrame();
        RenderScene();
        Canvas::RenderAll();
        m_device->endFrame();
    }

    FrameImage readFrame() const {
        return {m_device->surfaceWidth(), m_device->surfaceHeight(), m_device->readPixels()};
    }

    bool capture(const std::string& path, std::string& error) {
        const FrameImage frame = readFrame();
        return writePng(path, frame.width, frame.height, frame.rgba, error);
    }

    // The pointer lands in the picture, bars aside: points -> drawable pixels -> the picture's.
    void updatePointerMapping() {
        const int w = std::max(m_window->width(), 1), h = std::max(m_window->height(), 1);
        const int fw = std::max(m_window->drawableWidth(), 1), fh = std::max(m_window->drawableHeight(), 1);
        const PixelRect picture = ReferencePicture(fw, fh);
        const float scale = ReferenceScale(picture.w, picture.h);
        const float pixelsPerPointX = float(fw) / float(w), pixelsPerPointY = float(fh) / float(h);
        m_input.SetPointerMapping(float(w), float(h), pixelsPerPointX / scale, pixelsPerPointY / scale,
                                  float(picture.x) / pixelsPerPointX, float(picture.y) / pixelsPerPointY);
    }

    void toggleFullscreen() {
        m_window->toggleFullscreen();
        m_state.fullscreen = m_window->isFullscreen();
        rememberWindowNow();
    }

    // Only windowed sizes count: fullscreen is the display's size, and leaving fullscreen must
    // return to the window the player had.
    void windowResized(int w, int h) {
        if (!m_remember || m_window->isFullscreen() || w <= 0 || h <= 0) return;
        m_state.width = w;
        m_state.height = h;
        m_resizedAt = NowSeconds();
    }

    void rememberWindowNow() {
        m_resizedAt = -1;
        if (!m_remember || m_state == m_stored) return;
        if (!sdl::StoreWindowState(m_state))
            log::Warning("cannot save the window size in %s", Application::configPath().c_str());
        // Not retried on every frame when the folder is read-only; a later change tries again.
        m_stored = m_state;
    }

    void windowEvent(const SDL_WindowEvent& w) {
        // Events still queued for an earlier window (tests reopen the platform) are not ours.
        // The size the window has now, not the event's: leaving fullscreen may queue an event
        // with the display's size, out of date once the windowed size is asked back.
        if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED && w.windowID == m_window->windowId())
            windowResized(m_window->width(), m_window->height());
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE: m_closed = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: m_minimized = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: m_minimized = false; break;
            default: return;
        }
        const bool paused = !m_focused || m_minimized;
        if (paused == m_paused) return;
        m_paused = paused;
        // Key-up events go to whoever has focus now; without this a held arrow would stick.
        if (paused) m_input.ReleaseAll();
        Application::NotifyPause(paused);
    }

    std::unique_ptr<sdl::SdlWindow> m_window;
    std::unique_ptr<gl::GlRenderDevice> m_device;
    sdl::SdlInput m_input;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> m_pads;
    bool m_controllers = false;
    double m_counterHz = 1.0;
    bool m_closed = false;
    bool m_focused = true, m_minimized = false, m_paused = false;
    bool m_presented = false;
    bool m_screenshotRequested = false;
    bool m_remember = false;
    sdl::WindowState m_state, m_stored;  // as it is now / as the settings last got it
    double m_resizedAt = -1;             // the clock when an unsaved resize happened, else -1
    static constexpr double kResizeSettleSeconds = 0.5;
};

// The first display's usable area (without panels and docks), where centred windows open.
std::pair<int, int> usableDisplaySize() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {0, 0};
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {0, 0};
    return {r.w, r.h};
}

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const PlatformConfig& config) {
    std::string error;
    sdl::WindowConfig wc;
    wc.title = config.title;
    wc.width = config.width > 0 ? config.width : 540;
    wc.height = config.height > 0 ? config.height : 960;
    wc.fullscreen = config.fullscreen;
    wc.vsync = config.vsync;
    std::optional<sdl::WindowState> remembered;
    if (config.rememberWindow) {
        const auto [uw, uh] = usableDisplaySize();
        remembered = sdl::LoadWindowState({wc.width, wc.height, wc.fullscreen}, uw, uh);
        wc.width = remembered->width;
        wc.height = remembered->height;
        wc.fullscreen = remembered->fullscreen;
    }
    auto window = sdl::SdlWindow::create(wc, error);
    if (!window) {
        log::Error("%s", error.c_str());
        return nullptr;
    }
    auto device = gl::GlRenderDevice::create(window->contextIsEs(), window->glVersion(), error);
    if (!device) {
        log::Error("the graphics driver rejected our shaders: %s", error.c_str());
        return nullptr;
    }
    return std::make_unique<SdlPlatform>(std::move(window), std::move(device), remembered);
}

}  // namespace engine

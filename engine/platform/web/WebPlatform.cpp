#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/HostFiles.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/web/WebInput.h"
#include "engine/render/RenderScale.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// What a game in a page does where the desktop's would start a program or end itself: the
// maker's page opens in a new tab, files come and go through the page (web/page.js), and a
// page cannot close itself.
void ActAsAPage() {
    Application::SetURLOpener([](const std::string& url) {
        return EM_ASM_INT({
            const tab = window.open(UTF8ToString($0), '_blank');
            if (tab) tab.opener = null;  // the maker's page gets no handle on the game's
            return tab ? 1 : 0;
        }, url.c_str()) != 0;
    });
    host_files::Hooks files;
    files.offer = [](const std::string& path, const std::string& name) {
        return EM_ASM_INT({ return Module.tlOfferFile ? Module.tlOfferFile(UTF8ToString($0), UTF8ToString($1)) : 0; },
                          path.c_str(), name.c_str()) != 0;
    };
    files.pick = [](const std::string& path) {
        return EM_ASM_INT({ return Module.tlPickFile ? Module.tlPickFile(UTF8ToString($0)) : 0; }, path.c_str()) != 0;
    };
    host_files::SetHooks(std::move(files));
    Application::SetCanEndProgram(false);
}

void LeaveThePage() {
    Application::SetURLOpener({});
    host_files::SetHooks({});
    Application::SetCanEndProgram(true);
}

class WebPlatform final : public Platform {
  public:
    WebPlatform(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context, std::unique_ptr<gl::GlRenderDevice> device, bool headless)
        : m_context(context), m_device(std::move(device)), m_headless(headless) {
        syncSize();
        setRenderDevice(m_device.get());
        if (headless) return;  // a headless run plays as the desktop's does, to the byte
        listen();
        ActAsAPage();
    }

    ~WebPlatform() override {
        if (!m_headless) {
            unlisten();
            LeaveThePage();
        }
        setRenderDevice(nullptr);
        m_device.reset();
        emscripten_webgl_destroy_context(m_context);
    }

    bool isHeadless() const override { return m_headless; }

    // Sizes are refreshed first so the pointer mapping is current for the events that follow this
    // frame. Headless, `cmd` is left untouched.
    void PumpEvents(InputCommand& cmd) override {
        if (m_headless) return;
        syncSize();
        samplePads();
        m_input.Fill(cmd);
    }

    double NowSeconds() override { return emscripten_get_now() / 1000.0; }

    void RenderFrame() override {
        const double now = NowSeconds();
        if (m_presented) m_scale.FrameTook(now - m_lastFrame);
        m_lastFrame = now;
        draw();
        // The page measures its time to the first frame from this.
        if (!m_presented) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
        m_presented = true;
    }

    std::optional<FrameImage> CaptureFrame() override {
        if (!m_presented) return std::nullopt;
        // The drawing buffer is not kept once the browser has shown it; draw the same state again.
        draw();
        return FrameImage{m_device->surfaceWidth(), m_device->surfaceHeight(), m_device->readPixels()};
    }

    bool SaveScreenshot(const std::string& pngPath) override {
        const auto frame = CaptureFrame();
        if (!frame) return false;
        std::string error;
        if (writePng(pngPath, frame->width, frame->height, frame->rgba, error)) return true;
        log::Warning("%s", error.c_str());
        return false;
    }

    bool windowClosed() const override { return false; }

  private:
    // The canvas alone fills the screen. Browsers grant that only while a key or click is being
    // handled, so it happens in the key's own event, not at the next frame.
    static void toggleFullscreen() {
        EmscriptenFullscreenChangeEvent status{};
        // If the status query fails, the canvas is taken as not fullscreen and a request is made.
        if (emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen)
            emscripten_exit_fullscreen();
        else
            emscripten_request_fullscreen(kCanvas, /*deferUntilInEventHandler=*/true);
    }

    // Shared by RenderFrame and SaveScreenshot, so both produce the picture by the same steps. The
    // size is settled and the context made current before the device begins its frame; the UI is
    // drawn after the scene.
    void draw() {
        syncSize();
        emscripten_webgl_make_context_current(m_context);
        m_device->beginFrame();
        RenderScene();
        Canvas::RenderAll();
        m_device->endFrame();
    }

    // The drawing buffer follows the canvas's size on the page times the display's pixel ratio,
    // as far as the render scale allows; the pointer maps from CSS pixels into the reference
    // canvas the same way.
    void syncSize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double ratio = m_scale.Ratio(static_cast<float>(emscripten_get_device_pixel_ratio()));
        int w = std::max(1, static_cast<int>(cssW * ratio + 0.5));
        int h = std::max(1, static_cast<int>(cssH * ratio + 0.5));
        if (cssW <= 0 || cssH <= 0) emscripten_get_canvas_element_size(kCanvas, &w, &h);
        int curW = 0, curH = 0;
        emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
        if (cssW > 0 && cssH > 0 && (curW != w || curH != h)) emscripten_set_canvas_element_size(kCanvas, w, h);
        const PixelRect picture = PhonePicture(w, h);
        m_device->setSurface(w, h, picture);
        const float scale = ReferenceScale(picture.w, picture.h);
        const double perCssX = cssW > 0 ? w / cssW : 1.0, perCssY = cssH > 0 ? h / cssH : 1.0;
        m_input.SetPointerMapping(static_cast<float>(perCssX / scale), static_cast<float>(perCssY / scale),
                                  static_cast<float>(picture.x / perCssX), static_cast<float>(picture.y / perCssY));
    }

    void samplePads() {
        // Emscripten answers the gamepad queries below from the snapshot taken here, so this must
        // come first. If it fails, the pads keep their last state.
        if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
        const int count = std::min(emscripten_get_num_gamepads(), web::WebInput::kMaxPads);
        // Goes through all the slots, not just `count`, so that one whose pad has vanished is also
        // released.
        for (int i = 0; i < web::WebInput::kMaxPads; ++i) {
            EmscriptenGamepadEvent pad{};
            if (i >= count || emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) {
                m_input.PadGone(i);
                continue;
            }
            std::uint32_t buttons = 0;
            // WebInput's mask has 32 bits, so further buttons are ignored.
            for (int b = 0; b < std::min(pad.numButtons, 32); ++b)
                if (pad.digitalButton[b]) buttons |= 1u << b;
            m_input.PadState(i, buttons, pad.numAxes > 0 ? pad.axis[0] : 0.0, pad.numAxes > 1 ? pad.axis[1] : 0.0);
        }
    }

    void setPaused(bool paused) {
        // Switching tabs can raise both a blur and a visibility change; the application is
        // notified only when the combined state really changes.
        if (paused == m_paused) return;
        m_paused = paused;
        // Key-up events go to whoever has focus now; without this a held arrow would stick.
        if (paused) m_input.ReleaseAll();
        Application::NotifyPause(paused);
    }

    // Mouse presses count only on the canvas, but moves and releases are heard on the whole
    // window, so a drag that leaves the canvas is still followed and ended.
    void listen() {
        auto* self = this;
        const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
        emscripten_set_keydown_callback(win, self, true, &WebPlatform::onKey);
        emscripten_set_keyup_callback(win, self, true, &WebPlatform::onKey);
        emscripten_set_mousedown_callback(kCanvas, self, true, &WebPlatform::onMouse);
        emscripten_set_mouseup_callback(win, self, true, &WebPlatform::onMouse);
        emscripten_set_mousemove_callback(win, self, true, &WebPlatform::onMouse);
        emscripten_set_touchstart_callback(kCanvas, self, true, &WebPlatform::onTouch);
        emscripten_set_touchmove_callback(kCanvas, self, true, &WebPlatform::onTouch);
        emscripten_set_touchend_callback(kCanvas, self, true, &WebPlatform::onTouch);
        emscripten_set_touchcancel_callback(kCanvas, self, true, &WebPlatform::onTouch);
        emscripten_set_blur_callback(win, self, true, &WebPlatform::onFocus);
        emscripten_set_focus_callback(win, self, true, &WebPlatform::onFocus);
        emscripten_set_visibilitychange_callback(self, true, &WebPlatform::onVisibility);
    }

    // A null callback removes the handler for that target and event. The targets must match those
    // in listen(), and a callback added there needs its counterpart here.
    void unlisten() {
        const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
        emscripten_set_keydown_callback(win, nullptr, true, nullptr);
        emscripten_set_keyup_callback(win, nullptr, true, nullptr);
        emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_mouseup_callback(win, nullptr, true, nullptr);
        emscripten_set_mousemove_callback(win, nullptr, true, nullptr);
        emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_touchmove_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_blur_callback(win, nullptr, true, nullptr);
        emscripten_set_focus_callback(win, nullptr, true, nullptr);
        emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    }

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
        auto* self = static_cast<WebPlatform*>(user);
        const std::string_view code = e->code;
        // Arrows and Space scroll the page by default, so they are withheld from it even when no
        // binding uses them.
        const bool scrolls = code.starts_with("Arrow") || code == "Space";
        if (type != EMSCRIPTEN_EVENT_KEYDOWN) {
            // Passed on whatever modifiers are down, so a key pressed alone and released with Ctrl
            // held does not stay held. For a key that was never recorded it does nothing.
            self->m_input.KeyUp(code);
            return scrolls;
        }
        // Ctrl+R reloads and Ctrl+W closes the page: a chord with the browser's modifiers is
        // the browser's, even when its letter is one of the game's keys.
        const bool modifier = code.starts_with("Control") || code.starts_with("Alt") || code.starts_with("Meta");
        // Pressing Ctrl itself already reports ctrlKey as true; the exception lets the modifier
        // keys serve as game keys.
        if ((e->ctrlKey || e->altKey || e->metaKey) && !modifier) return false;
        const bool captured = InputBindings::capturing();  // then the key is a new binding, not an act
        const bool used = self->m_input.KeyDown(code, e->repeat, e->key);
        // The game's keys must not also scroll the page or do the browser's thing; the
        // screenshot key has nothing to do here and stays the browser's (its developer tools).
        const auto action = InputBindings::ActionFor(InputDevice::Keyboard, web::WebInput::KeyName(code, e->key));
        // Auto-repeat is left out, or holding the key would flip fullscreen back and forth.
        if (used && !captured && !e->repeat && action == Action::Fullscreen) toggleFullscreen();
        return scrolls || (used && action != Action::Screenshot);
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
        auto* self = static_cast<WebPlatform*>(user);
        const float x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
        // Only the left button, number 0, acts as the pointer. Moves are let through because their
        // button field does not tell of a press.
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) self->m_input.MouseDown(x, y);
        else if (type == EMSCRIPTEN_EVENT_MOUSEUP) self->m_input.MouseUp(x, y);
        else self->m_input.MouseMove(x, y);
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
        auto* self = static_cast<WebPlatform*>(user);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The event lists the other fingers on the screen too; only those that changed are
            // what this event is about.
            if (!t.isChanged) continue;
            const float x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) self->m_input.TouchStart(t.identifier, x, y);
            else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) self->m_input.TouchMove(t.identifier, x, y);
            else self->m_input.TouchEnd(t.identifier, x, y);
        }
        return true;  // no scrolling, zooming or emulated mouse events on the game's canvas
    }

    static EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* user) {
        auto* self = static_cast<WebPlatform*>(user);
        self->m_focused = type != EMSCRIPTEN_EVENT_BLUR;
        // Resuming needs both focus and a visible page; either one returning alone leaves the game
        // paused.
        self->setPaused(!self->m_focused || self->m_hidden);
        return false;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        auto* self = static_cast<WebPlatform*>(user);
        self->m_hidden = e->hidden;
        self->setPaused(!self->m_focused || self->m_hidden);
        return false;
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context;
    std::unique_ptr<gl::GlRenderDevice> m_device;
    bool m_headless = false;
    web::WebInput m_input;
    bool m_presented = false;
    RenderScale m_scale;
    double m_lastFrame = 0;
    bool m_focused = true, m_hidden = false, m_paused = false;
};

}  // namespace

// The page's word that the file its picker was asked for is in place (web/page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void tl_host_file_arrived() { host_files::Arrived(); }

std::unique_ptr<Platform> CreateWebPlatform(bool headless) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = true;
    attrs.antialias = true;
    attrs.premultipliedAlpha = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        // Headless runs under node have no page at all and go on without drawing.
        if (!headless) log::Error("this browser gives the page no WebGL2 context");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::string error;
    auto device = gl::GlRenderDevice::create(true, "WebGL2", error);
    if (!device) {
        log::Error("the browser rejected our shaders: %s", error.c_str());
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    return std::make_unique<WebPlatform>(context, std::move(device), headless);
}

}  // namespace engine

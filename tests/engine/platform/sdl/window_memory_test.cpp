// The window's size and fullscreen state across runs: what a damaged settings file gives, and
// the real backend storing on resize, F11 and exit and reopening so (SDL's offscreen driver).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/WindowMemory.h"
#include "engine/render/RenderDevice.h"
#include "XServerSize.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// These tests cover window state from the settings file to the open window and back. The base
// fixture gives each test a scratch folder and points the process-wide Application and Preferences
// at it; the table test then calls LoadWindowState directly. The derived fixture opens the real
// backend, queues SDL events, pumps them and looks at both the window and the stored values.
// Preferences must be reloaded after the folder or the file changes, or a check would see values
// held in memory.
class WindowMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so tests run side by side in separate processes do not
        // share a settings file.
        dir = fs::path(TL_BINARY_DIR) / "test-scratch" /
              ("window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its folder behind, and an old preferences.json
        // would spoil the first-run case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Application::SetConfigDir(dir);
        Preferences::Reload();
    }
    void TearDown() override {
        // The folder setting is process-wide, so it is put back before the directory goes and
        // later tests do not look into a deleted one.
        Application::SetConfigDir({});
        Preferences::Reload();
        fs::remove_all(dir);
    }
    void writeSettings(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Reload reads it.
        std::ofstream(dir / "preferences.json", std::ios::binary) << text;
        Preferences::Reload();
    }
    // Returns the raw bytes, so even a change of spacing shows up in a comparison. A missing file
    // gives an empty string.
    std::string settingsText() const {
        std::ifstream in(dir / "preferences.json", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

struct LoadCase {
    const char* what;
    const char* file;  // preferences.json as found on disk; null for none
    // The display space handed to LoadWindowState; 0 by 0 stands for an unknown display, where
    // 3000x2000 passes unfitted.
    int usableW, usableH;
    sdl::WindowState expected;
};

TEST_F(WindowMemoryTest, DamagedOrMissingValuesGiveTheDefaultAndSizesAreFitted) {
    const sdl::WindowState def{540, 960, false};
    const LoadCase cases[] = {
        {"first run", nullptr, 1920, 1050, def},
        {"not json", "{\"window.width\": 600,", 1920, 1050, def},
        {"kept as it was",
         R"({"window.width":600,"window.height":800,"window.fullscreen":1})",
         1920,
         1050,
         {600, 800, true}},
        {"text", R"({"window.width":"wide","window.height":800})", 1920, 1050, def},
        {"fraction", R"({"window.width":600.5,"window.height":800})", 1920, 1050, def},
        {"negative", R"({"window.width":-600,"window.height":800})", 1920, 1050, def},
        {"zero", R"({"window.width":600,"window.height":0})", 1920, 1050, def},
        {"beyond any screen", R"({"window.width":600,"window.height":70000})", 1920, 1050, def},
        {"beyond int", R"({"window.width":600,"window.height":99999999999})", 1920, 1050, def},
        {"half a size", R"({"window.width":600})", 1920, 1050, def},
        {"fullscreen nonsense", R"({"window.fullscreen":7})", 1920, 1050, def},
        {"fullscreen alone", R"({"window.fullscreen":1})", 1920, 1050, {540, 960, true}},
        {"too small", R"({"window.width":100,"window.height":200})", 1920, 1050, {270, 480, false}},
        {"bigger than the display: shrunk whole",
         R"({"window.width":3000,"window.height":2000})",
         1920,
         1050,
         {1575, 1050, false}},
        {"a portrait window from a taller display",
         R"({"window.width":1080,"window.height":1920,"window.fullscreen":1})",
         1920,
         1050,
         {590, 1050, true}},
        {"wider than the display only", R"({"window.width":1500,"window.height":900})", 1280, 1024, {1280, 768, false}},
        {"display below the minimum",
         R"({"window.width":600,"window.height":800})",
         200,
         300,
         {270, 480, false}},
        {"display unknown", R"({"window.width":3000,"window.height":2000})", 0, 0, {3000, 2000, false}},
    };
    for (const LoadCase& c : cases) {
        fs::remove(dir / "preferences.json");
        if (c.file) writeSettings(c.file);
        Preferences::Reload();
        const sdl::WindowState got = sdl::LoadWindowState(def, c.usableW, c.usableH);
        EXPECT_EQ(got, c.expected) << c.what << ": " << got.width << "x" << got.height << " fs "
                                   << got.fullscreen;
    }
}

// The real backend, opened and closed as a run of the game would.
class RememberedWindowTest : public WindowMemoryTest {
  protected:
    void SetUp() override {
        WindowMemoryTest::SetUp();
        // SDL picks its video driver when the video subsystem starts, so this has to be set before
        // a platform is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        World::Get().Reset();
    }
    void TearDown() override {
        // Closing the backend can write the settings, so it goes first, while the config folder is
        // still the scratch one.
        platform.reset();
        World::Get().Reset();
        unsetenv("SDL_VIDEODRIVER");
        WindowMemoryTest::TearDown();
    }
    // A restart: the settings are read afresh and a new window opens.
    bool start(PlatformConfig config = {.vsync = false, .rememberWindow = true}) {
        // The old window closes before the reload, so whatever it stores on exit is what the new
        // one reads.
        platform.reset();
        Preferences::Reload();
        platform = CreateSdlPlatform(config);
        if (!platform) return false;
        pump();
        return true;
    }
    void pump() {
        InputCommand cmd;
        platform->PumpEvents(cmd);
    }
    // Finds the window through the GL context current on this thread, so it is only useful while a
    // platform is open.
    static SDL_Window* window() { return SDL_GL_GetCurrentWindow(); }
    static std::pair<int, int> size() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window(), &w, &h);
        return {w, h};
    }
    // The desktop flag includes the plain fullscreen bit, so a nonzero result covers both kinds of
    // fullscreen.
    static bool fullscreen() { return (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    static void pressF11() { press(SDLK_F11, SDL_SCANCODE_F11); }
    // Only queues the events; nothing happens until the next pump(). The key-up follows so that
    // the key is not left held.
    static void press(SDL_Keycode key, SDL_Scancode scancode) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.keysym.scancode = scancode;
            SDL_PushEvent(&e);
        }
    }
    std::unique_ptr<Platform> platform;
};

TEST_F(RememberedWindowTest, SizeAndFullscreenSurviveRestartsBesideTheGamesSettings) {
    writeSettings(R"({"sound": 0.25, "window.width": "wide", "window.height": -3})");
    if (!start()) GTEST_SKIP() << "no GL context here";
    EXPECT_EQ(size(), (std::pair{540, 960})) << "damaged values give the default";

    SDL_SetWindowSize(window(), 360, 640);
    pump();
    platform.reset();  // the player quits before the resize has settled
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("window.width"), 360);
    EXPECT_EQ(Preferences::GetInt("window.height"), 640);
    EXPECT_EQ(Preferences::GetFloat("sound"), 0.25f) << "the game's own settings are kept";

    ASSERT_TRUE(start());
    EXPECT_EQ(size(), (std::pair{360, 640}));
    EXPECT_FALSE(fullscreen());
    pressF11();
    pump();
    ASSERT_TRUE(fullscreen());
    // Stored at once, not only on a clean exit; and the windowed size, not the display's.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("window.fullscreen"), 1);
    EXPECT_EQ(Preferences::GetInt("window.width"), 360);
    EXPECT_EQ(Preferences::GetInt("window.height"), 640);

    // This restart closes the window while it is fullscreen, so the exit must not store the
    // display's size over 360x640; the last check below would show it.
    ASSERT_TRUE(start());
    EXPECT_TRUE(fullscreen());
    pressF11();
    pump();
    EXPECT_FALSE(fullscreen());
    ASSERT_TRUE(start());
    EXPECT_FALSE(fullscreen());
    EXPECT_EQ(size(), (std::pair{360, 640}));
}

// runs alone: the fullscreen window below covers the shared X display, and other suites' windows
// would lose focus under it mid-click.
// On a real X display, with or without a window manager (xvfb-run has none): without one, SDL's
// fullscreen left the window as it was while calling it the display's size, and on leaving kept
// that size while X had the old one. The picture was drawn for a surface larger than the window
// (zoomed and cropped), and the display's size was stored as the windowed one.
class RealDisplayWindowTest : public RememberedWindowTest {
  protected:
    void SetUp() override {
        WindowMemoryTest::SetUp();
        // The driver is chosen once per process; ctest runs each test in its own.
        if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already up in this process";
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        World::Get().Reset();
    }
    // Window events take a moment to come back from the X server (and a window manager).
    void settle() {
        for (int i = 0; i < 40; ++i) {
            SDL_Delay(10);
            pump();
        }
    }
};

TEST_F(RealDisplayWindowTest, FullscreenCoversTheDisplayAndLeavingItReturnsToTheWindowsOwnSize) {
    if (!start()) GTEST_SKIP() << "no GL context here";
    ASSERT_EQ(size(), (std::pair{540, 960}));
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    pressF11();
    settle();
    EXPECT_EQ(ServerWindowSize(window()), (std::pair{display.w, display.h})) << "the window covers the display";
    EXPECT_EQ(size(), (std::pair{display.w, display.h}));
    EXPECT_EQ(renderDevice().framebufferHeight(), display.h) << "the picture as tall as the display";
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("window.fullscreen"), 1);
    pressF11();
    settle();
    EXPECT_EQ(ServerWindowSize(window()), (std::pair{540, 960}));
    EXPECT_EQ(size(), (std::pair{540, 960}));
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window(), &w, &h);
    EXPECT_EQ((std::pair{w, h}), (std::pair{540, 960})) << "drawn for the window it is shown in";
    platform.reset();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("window.width"), 540);
    EXPECT_EQ(Preferences::GetInt("window.height"), 960);
    EXPECT_EQ(Preferences::GetInt("window.fullscreen"), 0);
}

// Fullscreen and the screenshot are the window's own, yet the player's keys: rebound, the old
// keys do nothing and the new ones act.
TEST_F(RememberedWindowTest, TheWindowsKeysFollowTheBindings) {
    // SetUp changed the folder but reloaded only Preferences, so the bindings are read afresh here
    // before being changed.
    InputBindings::Reload();
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, Action::Fullscreen, "G"));
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, Action::Screenshot, "H"));
    Application::SetDataDir(dir);
    if (!start({.vsync = false})) GTEST_SKIP() << "no GL context here";
    pressF11();
    press(SDLK_F12, SDL_SCANCODE_F12);
    pump();
    // A frame is drawn before checking that no screenshot exists, just as in the second half, so
    // the absence is not merely for want of a frame.
    platform->RenderFrame();
    EXPECT_FALSE(fullscreen());
    EXPECT_FALSE(fs::exists(dir / "screenshots"));
    press(SDLK_g, SDL_SCANCODE_G);
    press(SDLK_h, SDL_SCANCODE_H);
    pump();
    platform->RenderFrame();
    EXPECT_TRUE(fullscreen());
    // is_empty throws if the folder does not exist, so this demands both the folder and something
    // in it.
    EXPECT_FALSE(fs::is_empty(dir / "screenshots"));
    // The base TearDown restores neither the data folder nor the bindings, and both outlive this
    // test.
    Application::SetDataDir({});
    InputBindings::ResetToDefaults();
    InputBindings::Reload();
}

// 90x160 lies below the 270x480 minimum that remembered sizes are raised to, so this also shows
// that an explicit size is not fitted.
TEST_F(RememberedWindowTest, AnExplicitSizeIsNeitherOverriddenNorStored) {
    writeSettings(R"({"window.width": 600, "window.height": 800, "window.fullscreen": 1})");
    const std::string before = settingsText();
    if (!start({.width = 90, .height = 160, .vsync = false})) GTEST_SKIP() << "no GL context here";
    EXPECT_EQ(size(), (std::pair{90, 160}));
    EXPECT_FALSE(fullscreen());
    SDL_SetWindowSize(window(), 120, 200);
    pressF11();
    pump();
    // Closing comes before the comparison so that a write on exit would be caught as well as one
    // on resize or F11.
    platform.reset();
    EXPECT_EQ(settingsText(), before);
}

}  // namespace

// The windowed backend end to end on SDL's offscreen driver: a scene drawn by its cameras,
// captured to PNG, and window events turned into pause and close notices.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"

#include "StbImageStatic.h"

using namespace engine;

namespace {

// Opens a 90 x 160 window on the offscreen driver for each test and checks what the platform shows
// to the outside: the saved picture, the pause notices and the closed flag. Window events are
// pushed into SDL's own queue and take effect at the next PumpEvents. World and pause state belong
// to the process, so TearDown puts them back, resetting the world before the platform goes; the
// temporary folder carries the process id so parallel runs stay apart. The last test stands
// outside the fixture because it needs creation to fail.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        World::Get().Reset();
        platform = CreateSdlPlatform({.title = "test", .width = 90, .height = 160, .vsync = false});
        if (!platform) GTEST_SKIP() << "no GL context here";
        dir = std::filesystem::temp_directory_path() / ("tl-platform-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        World::Get().Reset();
        platform.reset();
        unsetenv("SDL_VIDEODRIVER");
        Application::NotifyPause(false);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<Platform> platform;
    std::filesystem::path dir;
};

TEST_F(SdlPlatformTest, DrawsTheScenesCamerasAndSavesWhatItShowed) {
    EXPECT_FALSE(platform->isHeadless());
    EXPECT_NE(renderDevice().name(), "null");
    EXPECT_FALSE(platform->SaveScreenshot((dir / "early.png").string())) << "nothing presented yet";
    EXPECT_FALSE(platform->CaptureFrame()) << "nothing presented yet";

    GameObject* cam = GameObject::Create("cam");
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0, 0, 1));
    GameObject* box = GameObject::Create("box");
    box->transform()->SetPosition({0, 0, 4});
    box->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), Material::Make(Color(1, 1, 0), false));
    platform->RenderFrame();
    const auto path = dir / "sub" / "shot.png";
    ASSERT_TRUE(platform->SaveScreenshot(path.string()));

    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(png);
    EXPECT_EQ(w, renderDevice().framebufferWidth());
    auto at = [&](int x, int y) {
        const stbi_uc* p = png + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(w / 2, h / 2), (std::array<int, 3>{255, 255, 0}));
    EXPECT_EQ(at(2, 2), (std::array<int, 3>{0, 0, 255}));
    // The frame in memory is the picture on disk, pixel for pixel.
    const auto frame = platform->CaptureFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, w);
    EXPECT_EQ(frame->height, h);
    ASSERT_EQ(frame->rgba.size(), std::size_t(w) * std::size_t(h) * 4);
    EXPECT_TRUE(std::equal(frame->rgba.begin(), frame->rgba.end(), png));
    stbi_image_free(png);

    // An unwritable place is a refusal, not a crash.
    EXPECT_FALSE(platform->SaveScreenshot("/proc/no/such/place.png"));
}

TEST_F(SdlPlatformTest, FocusAndMinimiseRaisePauseAndClosingEndsTheRun) {
    InputCommand cmd;
    platform->PumpEvents(cmd);  // whatever the window system said on opening
    Application::NotifyPause(false);
    std::vector<bool> notices;
    // The handler refers to a local vector, so it is taken off again before the test ends;
    // TearDown calls NotifyPause too.
    Application::SetPauseHandler([&](bool p) { notices.push_back(p); });
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    platform->PumpEvents(cmd);
    EXPECT_TRUE(Application::isPaused());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    platform->PumpEvents(cmd);
    // Lost focus and minimising each hold the pause, so regaining focus alone does not lift it.
    EXPECT_TRUE(Application::isPaused()) << "still minimised";
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    platform->PumpEvents(cmd);
    EXPECT_FALSE(Application::isPaused());
    // Five steps give two notices: the handler hears changes of the pause, not every window event.
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    Application::SetPauseHandler(nullptr);

    EXPECT_FALSE(platform->windowClosed());
    push(SDL_QUIT);
    platform->PumpEvents(cmd);
    EXPECT_TRUE(platform->windowClosed());
}

// A wide window shows the portrait picture between bars; mouse and touch reach the same
// reference pixels they would in a window of the picture's own shape.
TEST_F(SdlPlatformTest, AWideWindowDrawsThePictureBetweenBarsAndMapsThePointerIntoIt) {
    platform.reset();
    platform = CreateSdlPlatform({.title = "test", .width = 320, .height = 90, .vsync = false});
    ASSERT_TRUE(platform);
    InputCommand cmd;
    platform->PumpEvents(cmd);
    ASSERT_EQ(renderDevice().framebufferWidth(), 51) << "90 rows of 9:16, rounded";
    ASSERT_EQ(renderDevice().framebufferHeight(), 90);

    GameObject* cam = GameObject::Create("cam");
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0, 0, 1));
    platform->RenderFrame();
    const auto path = dir / "wide.png";
    ASSERT_TRUE(platform->SaveScreenshot(path.string()));
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(png);
    EXPECT_EQ(w, 320) << "the window as the player sees it";
    auto blue = [&](int x, int y) { return png[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 2]; };
    EXPECT_EQ(blue(10, 45), 0) << "left bar";
    EXPECT_EQ(blue(160, 45), 255) << "the picture";
    EXPECT_EQ(blue(310, 45), 0) << "right bar";
    stbi_image_free(png);

    // The picture spans x 134..185 of the window; its corners are the reference's corners.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 134;
    e.motion.y = 0;
    SDL_PushEvent(&e);
    cmd = {};
    platform->PumpEvents(cmd);
    EXPECT_NEAR(cmd.pointerX, 0, 1);
    EXPECT_NEAR(cmd.pointerY, 0, 1);
    e.motion.x = 185;
    e.motion.y = 90;
    SDL_PushEvent(&e);
    cmd = {};
    platform->PumpEvents(cmd);
    EXPECT_NEAR(cmd.pointerX, 720, 16);
    EXPECT_NEAR(cmd.pointerY, 1280, 16);
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.5f;
    SDL_PushEvent(&touch);
    cmd = {};
    platform->PumpEvents(cmd);
    EXPECT_TRUE(cmd.pointerPressed);
    EXPECT_NEAR(cmd.pointerX, 360, 16);
    EXPECT_NEAR(cmd.pointerY, 640, 16);
}

TEST(SdlPlatformNoDisplay, RefusesToRunInvisiblyAndNamesHeadless) {
    // With video already running, changing the environment would no longer decide the driver.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already up in this process";
    // SDL would fall back to its off-screen driver; only an explicit request may have that.
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, since the pointer from getenv may not outlive the change.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    testing::internal::CaptureStderr();
    auto platform = CreateSdlPlatform({});
    const std::string err = testing::internal::GetCapturedStderr();
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_FALSE(platform);
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace

// The GL device on a real context: SDL's offscreen video driver gives one with no X server.
#include <gtest/gtest.h>


#include <array>
#include <cstdlib>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderDevice.h"

using namespace engine;

namespace {

// Draws small scenes through the GL device into a hidden 64x48 window and compares single pixels
// read back afterwards. Each test gets a fresh window and device from the fixture, records quads
// between beginFrame and endFrame, and calls readPixels only once the frame has ended. Expected
// values are exact where a colour is fully on or off, and allow a difference of 2 where blending
// gives a fraction.
class GlDevice : public ::testing::Test {
protected:
    // The driver variable has to be set before the window is created, since SDL picks its video
    // driver when video starts. A machine without a context skips the test, while a device that
    // fails on a working context is a failure.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = sdl::SdlWindow::create({.width = 64, .height = 48, .hidden = true, .vsync = false}, error);
        if (!window) GTEST_SKIP() << "no GL context here: " << error;
        device = gl::GlRenderDevice::create(window->contextIsEs(), window->glVersion(), error);
        ASSERT_TRUE(device) << error;
        device->setFramebufferSize(window->drawableWidth(), window->drawableHeight());
    }
    // The device goes first, while the context it was created on still exists. After a skip both
    // pointers are null and the resets do nothing.
    void TearDown() override {
        device.reset();
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // RGBA of one pixel of the last frame, (0, 0) = top-left.
    std::array<int, 4> pixel(const std::vector<std::uint8_t>& image, int x, int y) const {
        // Rows are packed from the top with 4 bytes per pixel: at width 64, pixel (5, 40) starts
        // at (40 * 64 + 5) * 4 = 10260.
        const std::size_t i = (std::size_t(y) * std::size_t(device->framebufferWidth()) + std::size_t(x)) * 4;
        return {image[i], image[i + 1], image[i + 2], image[i + 3]};
    }

    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<gl::GlRenderDevice> device;
};

TEST_F(GlDevice, QuadsLandWherePixelCoordinatesSay) {
    ASSERT_EQ(device->framebufferWidth(), 64);
    device->beginFrame();
    device->DrawQuad2D({0, 0, 32, 24}, kFullUV, {}, Color(1, 0, 0));           // top-left red
    device->DrawQuad2D({32, 24, 32, 24}, kFullUV, {}, Color(0, 0, 1));         // bottom-right blue
    device->DrawQuad2D({0, 24, 32, 24}, kFullUV, {}, Color(0, 1, 0, 0.5f));    // half green over black
    device->endFrame();
    const auto image = device->readPixels();
    EXPECT_EQ(pixel(image, 5, 5), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 60, 40), (std::array<int, 4>{0, 0, 255, 255}));
    // Half of 255 is 127.5, so rounding may go either way.
    EXPECT_NEAR(pixel(image, 5, 40)[1], 128, 2);
    EXPECT_EQ(pixel(image, 60, 5), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(device->lastFrameDrawCalls(), 1) << "untextured quads share one batch";
}

TEST_F(GlDevice, TexturesSampleTopRowFirstAndTint) {
    // 2x2: top row red, white; bottom row green, blue.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 255, 255, 255, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    // Nearest keeps each texel a flat 32x24 block when stretched over the window, so the colours
    // can be compared exactly.
    const TextureHandle tex = device->createTexture(2, 2, rgba, TextureFilter::Nearest);
    ASSERT_TRUE(tex);
    device->beginFrame();
    device->DrawQuad2D({0, 0, 64, 48}, kFullUV, tex, Color::white());
    device->DrawQuad2D({32, 0, 32, 24}, {0.5f, 0, 0.5f, 0.5f}, tex, Color(1, 1, 0));  // white texel, yellow tint
    device->endFrame();
    const auto image = device->readPixels();
    EXPECT_EQ(pixel(image, 4, 4), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 4, 44), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(image, 60, 44), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(image, 60, 4), (std::array<int, 4>{255, 255, 0, 255}));

    const std::uint8_t black[] = {0, 0, 0, 255};
    EXPECT_TRUE(device->updateTexture(tex, 1, 1, 1, 1, black));
    // Starting at 1 with an extent of 2 would end at 3 in a texture of size 2, so the update is
    // refused.
    EXPECT_FALSE(device->updateTexture(tex, 1, 1, 2, 1, black));
    device->destroyTexture(tex);
    EXPECT_FALSE(device->textureSize(tex));
}

TEST_F(GlDevice, ClipAndAdditiveBlend) {
    device->beginFrame();
    device->DrawQuad2D({0, 0, 64, 48}, kFullUV, {}, Color(0.25f, 0.25f, 0.25f));
    device->SetClip2D(Rect2D{0, 0, 16, 48});
    device->DrawQuad2D({0, 0, 64, 48}, kFullUV, {}, Color(0.5f, 0, 0), BlendMode::Additive);
    device->SetClip2D(std::nullopt);
    device->endFrame();
    const auto image = device->readPixels();
    // Inside the clip red adds up to 0.25 + 0.5 = 0.75, about 191; green gains nothing and stays
    // at 0.25, about 64.
    EXPECT_NEAR(pixel(image, 8, 20)[0], 191, 2);
    EXPECT_NEAR(pixel(image, 8, 20)[1], 64, 2);
    EXPECT_NEAR(pixel(image, 40, 20)[0], 64, 2) << "outside the clip nothing was added";
}

TEST_F(GlDevice, TextureDestroyedMidFrameStillDrawsThatFrame) {
    const std::uint8_t green[] = {0, 255, 0, 255};
    const TextureHandle tex = device->createTexture(1, 1, green);
    device->beginFrame();
    device->DrawQuad2D({0, 0, 64, 48}, kFullUV, tex, Color::white());
    // The quad is already recorded but the frame has not ended, so destroying the handle here must
    // not take the texels away from it.
    device->destroyTexture(tex);
    device->endFrame();
    EXPECT_EQ(pixel(device->readPixels(), 10, 10), (std::array<int, 4>{0, 255, 0, 255}));
}

}  // namespace

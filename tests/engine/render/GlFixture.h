#pragma once
// A real GL context for device tests: SDL's offscreen video driver gives one with no X server.
// Skips (rather than fails) where the machine has no GL at all.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderDevice.h"

namespace testgl {

using Rgba = std::array<int, 4>;

class GlTest : public ::testing::Test {
protected:
    void SetUp() override { open(64, 48); }
    void open(int width, int height) {
        device.reset();
        window.reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = engine::sdl::SdlWindow::create({.width = width, .height = height, .hidden = true, .vsync = false},
                                                error);
        if (!window) GTEST_SKIP() << "no GL context here: " << error;
        device = engine::gl::GlRenderDevice::create(window->contextIsEs(), window->glVersion(), error);
        ASSERT_TRUE(device) << error;
        device->setFramebufferSize(window->drawableWidth(), window->drawableHeight());
    }
    void TearDown() override {
        device.reset();
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // RGBA of one pixel of the last frame, (0, 0) = the surface's top-left.
    Rgba pixel(const std::vector<std::uint8_t>& image, int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(device->surfaceWidth()) + std::size_t(x)) * 4;
        return {image[i], image[i + 1], image[i + 2], image[i + 3]};
    }
    Rgba centre(const std::vector<std::uint8_t>& image) const {
        return pixel(image, device->framebufferWidth() / 2, device->framebufferHeight() / 2);
    }

    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::unique_ptr<engine::gl::GlRenderDevice> device;
};

}  // namespace testgl

#pragma once
// Draws the frame, keeps it as build/<...>/access_shots/<name>.png to be looked at, and reads it
// back as linear RGB for the checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ColourVision.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/StbImageStatic.h"

inline cvd::Image CaptureShot(engine::Platform& platform, const std::string& name) {
    platform.RenderFrame();
    const auto dir = std::filesystem::path(TL_BINARY_DIR) / "access_shots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    EXPECT_TRUE(platform.SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    cvd::Image img;
    if (!data) return img;
    img.w = w, img.h = h;
    for (int i = 0; i < w * h; ++i)
        img.px.push_back({cvd::ToLinear(data[i * 4]), cvd::ToLinear(data[i * 4 + 1]), cvd::ToLinear(data[i * 4 + 2])});
    stbi_image_free(data);
    return img;
}

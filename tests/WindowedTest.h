#pragma once
// A scene fixture (the play screen's, the menu's, the result dialog's) with a real window of its
// own, or the offscreen driver where there is no display; the case is skipped where neither opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/ui/EventSystem.h"

template <class SceneTest>
class WindowedTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform = engine::CreateSdlPlatform({.title = "test", .width = windowW, .height = windowH, .vsync = false});
        if (!platform) GTEST_SKIP() << "no window here";
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::EventSystem::Reset();
        platform.reset();
        SceneTest::TearDown();
    }

    std::unique_ptr<engine::Platform> platform;
    // Three quarters of the reference: 0.75 px per canvas unit, labels drawn at whole pixels.
    int windowW = 540, windowH = 960;
};

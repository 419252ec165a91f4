#pragma once
// A scene drawn for real in a window, and its frames read as linear RGB for the checks. The
// frames stay in memory; a failing test leaves them as build/<...>/access_shots/<name>.png.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "ColourVision.h"
#include "WindowedTest.h"
#include "data/strings/TableMgr.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/ShotsOnFailure.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"

inline cvd::Image ToLinearImage(const engine::FrameImage& frame) {
    static const std::array<float, 256> kLinear = [] {
        std::array<float, 256> t{};
        for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = cvd::ToLinear(static_cast<std::uint8_t>(v));
        return t;
    }();
    cvd::Image img;
    img.w = frame.width, img.h = frame.height;
    const std::size_t n = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    img.px.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        img.px.push_back({kLinear[frame.rgba[i * 4]], kLinear[frame.rgba[i * 4 + 1]], kLinear[frame.rgba[i * 4 + 2]]});
    return img;
}

// Draws the frame and reads it; an empty image when there is none.
inline cvd::Image CaptureShot(engine::Platform& platform, const std::string& name) {
    const auto frame = shots::CaptureKept(platform, "access_shots", name);
    return frame ? ToLinearImage(*frame) : cvd::Image{};
}

// A windowed scene fixture for the access checks. Each case leaves the text size, reading
// settings and language as it found them.
template <class SceneTest>
class AccessWindowTest : public WindowedTest<SceneTest> {
  protected:
    void TearDown() override {
        engine::World::Get().Reset();
        AccessSettings::Apply(AccessSettings{});
        engine::Text::SetReadingScale(1.0f);
        engine::Application::SetLanguageOverride(std::nullopt);
        TableMgr::Instance()->Load();
        engine::FontLibrary::shared().FollowSystemLanguage();
        WindowedTest<SceneTest>::TearDown();
    }

    cvd::Image Capture(const std::string& name) { return CaptureShot(*this->platform, name); }

    // A fresh world in `lang` with `settings`: the table and the fonts follow the language.
    void ReadIn(engine::SystemLanguage lang, const AccessSettings& settings) {
        engine::World::Get().Reset();
        engine::Application::SetLanguageOverride(lang);
        TableMgr::Instance()->Load();
        engine::FontLibrary::shared().FollowSystemLanguage();
        AccessSettings::Apply(settings);
    }
    void ReadIn(engine::SystemLanguage lang, float textScale) {
        AccessSettings a;
        a.textScale = textScale;
        ReadIn(lang, a);
    }
};

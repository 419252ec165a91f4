#pragma once
// The play scene drawn in a real window, its frames read back so a test can ask what was drawn
// on the ground at a world point. A failing test leaves them under build/<...>/road_shots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "WindowedTest.h"
#include "engine/render/Camera.h"
#include "engine/render/ShotsOnFailure.h"
#include "engine/ui/EventSystem.h"
#include "game/ResultFixture.h"
#include "game/StageSetup.h"

struct Rgb8 {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;

    Rgb8 at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // The pixels of a square of `half` pixels each side of (x, y), kept inside the picture.
    std::vector<Rgb8> Patch(int x, int y, int half) const {
        std::vector<Rgb8> out;
        for (int py = std::max(0, y - half); py <= std::min(h - 1, y + half); ++py)
            for (int px = std::max(0, x - half); px <= std::min(w - 1, x + half); ++px)
                out.push_back(at(px, py));
        return out;
    }
};

// The background the camera clears to: the sky, and what shows where nothing is drawn.
inline bool IsSky(Rgb8 c, Rgb8 sky) {
    return std::abs(c.r - sky.r) <= 6 && std::abs(c.g - sky.g) <= 6 && std::abs(c.b - sky.b) <= 6;
}
// Asphalt in any set's colour and any light: a dark grey, far from the sky's blue.
inline bool IsAsphalt(Rgb8 c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo < 48 && hi < 170;
}
template <class Pred>
float ShareOf(const std::vector<Rgb8>& px, Pred pred) {
    if (px.empty()) return 0.0f;
    const auto n = std::count_if(px.begin(), px.end(), pred);
    return static_cast<float>(n) / static_cast<float>(px.size());
}

class RoadPictureTest : public WindowedTest<ResultTest> {
  protected:
    // A fresh world for the next case, in the same window.
    void Fresh() {
        ResultTest::TearDown();
        ResultTest::SetUp();
    }
    // A run with the road generator, `wallet` gold and the first continue at its first price.
    void StartRoad(std::int64_t wallet) {
        Start(wallet);
        gen = BuildStage(car());
        ASSERT_NE(gen, nullptr);
        Tick();
    }
    void SetCarContacts(bool on) {
        if (auto* c = car().GetComponent<engine::Collider>()) c->SetEnabled(on);
    }
    // Drives on, touching nothing, until the car has passed z.
    void DriveTo(float z) {
        SetCarContacts(false);
        for (int i = 0; i < 60 * 600 && car().transform()->position().z < z; ++i) Tick();
        SetCarContacts(true);
    }

    Picture Capture(const std::string& name) {
        Picture pic;
        if (auto frame = shots::CaptureKept(*platform, "road_shots", name))
            pic = {frame->width, frame->height, std::move(frame->rgba)};
        return pic;
    }

    static engine::Camera& Cam() { return *engine::Camera::main(); }
    static Rgb8 SkyColour() {
        const engine::Color c = Cam().backgroundColor();
        auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b)};
    }
    // Where a world point shows in the picture (top row 0); false when it is outside the view.
    static bool PixelOf(const Picture& pic, engine::Vector3 world, int& x, int& y) {
        const engine::Vector3 s = Cam().WorldToScreenPoint(world);
        x = static_cast<int>(s.x);
        y = pic.h - 1 - static_cast<int>(s.y);
        return s.z > 0.0f && x >= 0 && x < pic.w && y >= 0 && y < pic.h;
    }

    StageGenerator* gen = nullptr;
};

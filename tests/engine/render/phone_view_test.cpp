// What a phone's page draws: the camera keeps the portrait picture's width of view on a taller
// screen, and the page's drawing buffer gives up pixels, not frames.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

class PhoneView : public ::testing::Test {
protected:
    void TearDown() override {
        World::Get().Reset();
        setRenderDevice(nullptr);
    }
    // Where a point ahead of the camera lands across the view (0..1), on a screen of that size.
    Vector3 Seen(int w, int h, Vector3 point, bool intoTexture = false) {
        m_device = std::make_unique<NullRenderDevice>(w, h);
        setRenderDevice(m_device.get());
        World::Get().Reset();
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->SetFieldOfView(50);
        if (intoTexture) cam->SetTargetTexture(RenderTexture::Make(w, h));
        return cam->WorldToViewportPoint(point);
    }
    std::unique_ptr<NullRenderDevice> m_device;
};

TEST_F(PhoneView, ATallScreenSeesThePortraitWidthAndMoreAboveAndBelow) {
    const Vector3 kerb{3.0f, 1.0f, 10.0f};  // off to the side and up, 10 m ahead
    const Vector3 portrait = Seen(720, 1280, kerb);
    for (const auto& [w, h] : {std::pair{390, 844}, {360, 800}, {1170, 2532}}) {
        SCOPED_TRACE(w);
        const Vector3 phone = Seen(w, h, kerb);
        EXPECT_NEAR(phone.x, portrait.x, 1e-4f) << "the road's sides stay where the portrait picture has them";
        EXPECT_LT(phone.y - 0.5f, portrait.y - 0.5f) << "more is seen above, so the point sits nearer the middle";
        EXPECT_GT(phone.y, 0.5f);
    }
    // A wider screen than the portrait keeps the vertical angle, as before.
    EXPECT_NEAR(Seen(768, 1024, kerb).y, portrait.y, 1e-4f);
    // A model framed in a texture keeps its own shape's view.
    EXPECT_NEAR(Seen(390, 844, kerb, true).y, portrait.y, 1e-4f);
}

// One displayed frame of `seconds`, `count` times; whether the scale changed at the last.
bool Frames(RenderScale& scale, int count, double seconds) {
    bool changed = false;
    for (int i = 0; i < count; ++i) changed = scale.FrameTook(seconds);
    return changed;
}

TEST_F(PhoneView, TheRenderScaleCapsThePixelRatioAndStepsDownOnlyWhileFramesAreSlow) {
    RenderScale scale;
    EXPECT_FLOAT_EQ(scale.Ratio(3.0f), RenderScale::kCap);
    EXPECT_FLOAT_EQ(scale.Ratio(1.0f), 1.0f) << "a desktop's ratio is never raised";
    EXPECT_FALSE(Frames(scale, 10 * RenderScale::kFramesJudged, 1.0 / 60)) << "60 a second is fast enough";
    EXPECT_FALSE(Frames(scale, 20, 2.0)) << "a hidden page's gaps are no measure";
    EXPECT_FLOAT_EQ(scale.cap(), RenderScale::kCap);

    EXPECT_TRUE(Frames(scale, RenderScale::kFramesJudged, 1.0 / 30));
    const float once = scale.cap();
    EXPECT_LT(once, RenderScale::kCap);
    EXPECT_FLOAT_EQ(scale.Ratio(3.0f), once);
    EXPECT_FALSE(Frames(scale, 5 * RenderScale::kFramesJudged, 1.0 / 60)) << "it does not climb back and fall again";
    EXPECT_FLOAT_EQ(scale.cap(), once);
    Frames(scale, 50 * RenderScale::kFramesJudged, 1.0 / 20);
    EXPECT_FLOAT_EQ(scale.cap(), RenderScale::kFloor) << "never below a pixel per CSS pixel";
}

}  // namespace

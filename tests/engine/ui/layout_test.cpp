#include <gtest/gtest.h>

#include "engine/render/NullRenderDevice.h"
#include "engine/ui/RectLayout.h"

using namespace engine;


namespace {

// The tolerance of 0.01 pixel absorbs float rounding from the scale factor; `what` names the
// failing table row.
void expectRect(const Rect2D& got, const Rect2D& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

}  // namespace

TEST(CanvasScale, FollowsTheReferenceUnderAnyWindow) {
    EXPECT_FLOAT_EQ(CanvasScaleFactor(720, 1280, 720, 1280, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor(540, 960, 720, 1280, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor(1440, 2560, 720, 1280, 0.5f), 2.0f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor(720, 2560, 720, 1280, 0.0f), 1.0f) << "match width";
    EXPECT_FLOAT_EQ(CanvasScaleFactor(720, 2560, 720, 1280, 1.0f), 2.0f) << "match height";
    EXPECT_NEAR(CanvasScaleFactor(720, 2560, 720, 1280, 0.5f), 1.41421f, 1e-4f) << "geometric blend";
    // A phone's or a tablet's whole screen holds the whole reference; a desktop window's picture,
    // within a pixel of the reference's shape, blends as before.
    EXPECT_FLOAT_EQ(PictureScaleFactor(390, 844, 720, 1280, 0.5f), 390.0f / 720.0f) << "a tall phone: 720 wide";
    EXPECT_FLOAT_EQ(PictureScaleFactor(768, 1024, 720, 1280, 0.5f), 0.8f) << "a tablet: 1280 high";
    EXPECT_FLOAT_EQ(PictureScaleFactor(608, 1080, 720, 1280, 0.5f), CanvasScaleFactor(608, 1080, 720, 1280, 0.5f));
    EXPECT_FLOAT_EQ(CanvasScaleFactor(0, 960, 720, 1280, 0.5f), 1.0f) << "a minimised window keeps a sane scale";
}

// One element under the canvas, placed on two screens: the reference-shaped 540 x 960 window and
// a wider 1080 x 1280 one (scale 1.0607 at match 0.5, so the canvas is 1018 x 1207 units).
TEST(RectLayout, AnchorsAndPivotsOnTwoScreens) {
    struct Case {
        const char* name;
        // The tables below fill the spec in the order anchor min, anchor max, pivot, position,
        // size delta, scale.
        RectSpec spec;
        Rect2D at540x960;   // framebuffer pixels
        Rect2D at1080x1280;
    };
    const float s2 = CanvasScaleFactor(1080, 1280, 720, 1280, 0.5f);
    // The canvas measures the window divided by the scale, so the expected pixels for this screen
    // can be written as units times s2.
    const float cw2 = 1080 / s2, ch2 = 1280 / s2;
    const Case cases[] = {
        {"centred 200x100",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1}},
         {270 - 75, 480 - 37.5f, 150, 75},
         {540 - 100 * s2, 640 - 50 * s2, 200 * s2, 100 * s2}},
        {"top-left corner, pivot top-left, 20 in and 30 down",
         {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {1, 1}},
         {15, 22.5f, 75, 37.5f},
         {20 * s2, 30 * s2, 100 * s2, 50 * s2}},
        {"bottom-right, pivot bottom-right",
         {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40}, {1, 1}},
         {540 - 90 * 0.75f, 960 - 50 * 0.75f, 60, 30},
         {1080 - 90 * s2, 1280 - 50 * s2, 80 * s2, 40 * s2}},
        {"stretched across the top, 100 tall",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {1, 1}},
         {0, 0, 540, 75},
         {0, 0, 1080, 100 * s2}},
        {"stretched fully with a 10 unit margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1}},
         {7.5f, 7.5f, 525, 945},
         {10 * s2, 10 * s2, 1080 - 20 * s2, 1280 - 20 * s2}},
        {"scaled 2x about a left pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}, {2, 2}},
         {270, 480 - 75, 150, 150},
         {540, 640 - 100 * s2, 200 * s2, 200 * s2}},
    };
    for (const Case& c : cases) {
        // The 540 x 960 window at scale 0.75 has a canvas of exactly 720 x 1280. With stretched
        // anchors the size delta is added to the parent's size: the 10 unit margin case has 720 -
        // 20 = 700 units, or 525 pixels.
        const RectPlacement p1 = PlaceChild(PlaceRoot(720, 1280), c.spec);
        // The canvas height is needed to turn y over. The top-left case sits 30 units below the
        // top edge, which becomes 30 * 0.75 = 22.5 pixels down.
        expectRect(ToFramebuffer(p1.canvasRect(), 1280, 0.75f), c.at540x960, c.name);
        const RectPlacement p2 = PlaceChild(PlaceRoot(cw2, ch2), c.spec);
        expectRect(ToFramebuffer(p2.canvasRect(), ch2, s2), c.at1080x1280, c.name);
    }
}

TEST(RectLayout, ChildrenFollowTheirParentsScaleAndPosition) {
    // A strip moved left by 155 and scaled down, its slot 2 at 310 in the strip's units.
    RectSpec strip{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-155, 0}, {0, 0}, {0.5f, 0.5f}};
    // The parent's scale of 0.5 applies to both offset and size: 310 becomes 155, which cancels
    // the strip's -155 and puts the slot at the canvas centre, 360, and 100 becomes 50 wide. The
    // strip's own size is zero, so the anchor resolves to its centre.
    RectSpec slot{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {310, 50}, {100, 100}, {1, 1}};
    const RectPlacement s = PlaceChild(PlaceChild(PlaceRoot(720, 1280), strip), slot);
    const UiRect r = s.canvasRect();
    EXPECT_FLOAT_EQ(r.w, 50);
    EXPECT_FLOAT_EQ(r.x + r.w / 2, 360 - 155 + 155);
    EXPECT_FLOAT_EQ(r.y + r.h / 2, 640 + 25);
    // And points map back into the element's own space.
    const Vector2 local = s.toCanvas.Inverse({r.x, r.y});
    EXPECT_FLOAT_EQ(local.x, -50);
    EXPECT_FLOAT_EQ(local.y, -50);
    // The way back from pixels: 15 / 0.75 = 20, and 1280 - 22.5 / 0.75 = 1250 because y turns over
    // again.
    const Vector2 back = FromFramebuffer(15, 22.5f, 1280, 0.75f);
    EXPECT_FLOAT_EQ(back.x, 20);
    EXPECT_FLOAT_EQ(back.y, 1250);
}

// The rect has y down, so a fill from the bottom moves the top edge: half of 20 starts at 210 with
// v from 0.5. A fill from the right at 0.25 starts at 100 + 30 = 130 with u from 0.75. Cutting
// both alike keeps the picture unstretched.
TEST(ImageFill, LinearFillsCutTheQuadAndItsUvTogether) {
    struct Case {
        const char* name;
        FillSpec fill;
        Rect2D rect, uv;
    };
    const Rect2D box{100, 200, 40, 20};
    const Case cases[] = {
        {"horizontal from left", {FillMethod::Horizontal, 0, 0.25f}, {100, 200, 10, 20}, {0, 0, 0.25f, 1}},
        {"horizontal from right", {FillMethod::Horizontal, 1, 0.25f}, {130, 200, 10, 20}, {0.75f, 0, 0.25f, 1}},
        {"vertical from bottom", {FillMethod::Vertical, 0, 0.5f}, {100, 210, 40, 10}, {0, 0.5f, 1, 0.5f}},
        {"vertical from top", {FillMethod::Vertical, 1, 0.5f}, {100, 200, 40, 10}, {0, 0, 1, 0.5f}},
        {"over 1 is full", {FillMethod::Horizontal, 0, 7.0f / 5.0f}, box, kFullUV},
    };
    for (const Case& c : cases) {
        // LinearFill changes both rects in place, so each case starts from fresh copies.
        Rect2D r = box, uv = kFullUV;
        ASSERT_TRUE(LinearFill(c.fill, r, uv)) << c.name;
        expectRect(r, c.rect, c.name);
        expectRect(uv, c.uv, c.name);
    }
    Rect2D r = box, uv = kFullUV;
    // False means there is nothing to draw, for zero and for negative amounts alike.
    EXPECT_FALSE(LinearFill({FillMethod::Horizontal, 0, 0.0f}, r, uv));
    EXPECT_FALSE(LinearFill({FillMethod::Vertical, 0, -1.0f}, r, uv));
}

// A radial fill arrives as one Triangles record whose rect bounds the triangles. Origin 2 is the
// top and 0 the bottom; the last field chooses clockwise.
TEST(ImageFill, RadialFillSweepsFromItsOrigin) {
    NullRenderDevice device;
    device.setRecording(true);
    const Rect2D box{0, 0, 100, 100};
    DrawFilled(device, box, kFullUV, {}, Color::white(), {FillMethod::Radial360, 2, 0.25f, true});
    ASSERT_EQ(device.records().size(), 1u);
    EXPECT_EQ(device.records()[0].kind, DrawRecord2D::Kind::Triangles);
    // A quarter clockwise from the top covers the top-right quadrant only.
    const Rect2D bounds = device.records()[0].rect;
    EXPECT_NEAR(bounds.x, 50, 0.01f);
    EXPECT_NEAR(bounds.y, 0, 0.01f);
    EXPECT_NEAR(bounds.w, 50, 0.01f);
    EXPECT_NEAR(bounds.h, 50, 0.01f);

    // Without the clear, records()[0] would still be the quarter drawn above.
    device.clearRecords();
    DrawFilled(device, box, kFullUV, {}, Color::white(), {FillMethod::Radial360, 0, 0.5f, false});
    ASSERT_EQ(device.records().size(), 1u);
    // Half, counter-clockwise from the bottom: the right half.
    EXPECT_NEAR(device.records()[0].rect.x, 50, 0.01f);
    EXPECT_NEAR(device.records()[0].rect.w, 50, 0.01f);
    EXPECT_NEAR(device.records()[0].rect.h, 100, 0.01f);

    device.clearRecords();
    DrawFilled(device, box, kFullUV, {}, Color::white(), {FillMethod::Radial360, 0, 0.0f, true});
    DrawFilled(device, box, kFullUV, {}, Color::white(), {FillMethod::Horizontal, 0, 0.0f, true});
    EXPECT_TRUE(device.records().empty()) << "an empty fill draws nothing";
}

// The GL device's 2D batch on a real context.
#include "GlFixture.h"

#include "engine/render/SceneView.h"

using namespace engine;

namespace {

using GlDevice = testgl::GlTest;

// Each test queues quads between beginFrame and endFrame, then reads the frame back and checks
// single pixels, counted from the top left. The fixture opens a 64x48 framebuffer, and the
// rectangles and sample points are chosen for that size. Quads are batched, so draw counts and
// pixels are looked at only after endFrame.
TEST_F(GlDevice, QuadsLandWherePixelCoordinatesSay) {
    ASSERT_EQ(device->framebufferWidth(), 64);
    device->beginFrame();
    device->DrawQuad2D({0, 0, 32, 24}, kFullUV, {}, Color(1, 0, 0));           // top-left red
    device->DrawQuad2D({32, 24, 32, 24}, kFullUV, {}, Color(0, 0, 1));         // bottom-right blue
    device->DrawQuad2D({0, 24, 32, 24}, kFullUV, {}, Color(0, 1, 0, 0.5f));    // half green over black
    device->endFrame();
    const auto image = device->readPixels();
    EXPECT_EQ(pixel(image, 5, 5), (testgl::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 60, 40), (testgl::Rgba{0, 0, 255, 255}));
    // Half of 255 over black is 127.5, and the tolerance allows for rounding either way.
    EXPECT_NEAR(pixel(image, 5, 40)[1], 128, 2);
    EXPECT_EQ(pixel(image, 60, 5), (testgl::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(device->lastFrameDrawCalls(), 1) << "untextured quads share one batch";
}

TEST_F(GlDevice, TexturesSampleTopRowFirstAndTint) {
    // 2x2: top row red, white; bottom row green, blue.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 255, 255, 255, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    // Nearest filtering keeps each texel a flat 32x24 block on screen, so the colours can be
    // compared exactly.
    const TextureHandle tex = device->createTexture(2, 2, rgba, TextureFilter::Nearest);
    ASSERT_TRUE(tex);
    device->beginFrame();
    device->DrawQuad2D({0, 0, 64, 48}, kFullUV, tex, Color::white());
    device->DrawQuad2D({32, 0, 32, 24}, {0.5f, 0, 0.5f, 0.5f}, tex, Color(1, 1, 0));  // white texel, yellow tint
    device->endFrame();
    const auto image = device->readPixels();
    EXPECT_EQ(pixel(image, 4, 4), (testgl::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 4, 44), (testgl::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(image, 60, 44), (testgl::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixel(image, 60, 4), (testgl::Rgba{255, 255, 0, 255}));

    const std::uint8_t black[] = {0, 0, 0, 255};
    EXPECT_TRUE(device->updateTexture(tex, 1, 1, 1, 1, black));
    // Starting at column 1, a width of 2 would reach column 3 of a 2-wide texture, so the update
    // is refused.
    EXPECT_FALSE(device->updateTexture(tex, 1, 1, 2, 1, black));
    device->destroyTexture(tex);
    EXPECT_FALSE(device->textureSize(tex));
}

TEST_F(GlDevice, ClipAndAdditiveBlend) {
    device->beginFrame();
    device->DrawQuad2D({0, 0, 64, 48}, kFullUV, {}, Color(0.25f, 0.25f, 0.25f));
    device->SetClip2D(Rect2D{0, 0, 16, 48});
    device->DrawQuad2D({0, 0, 64, 48}, kFullUV, {}, Color(0.5f, 0, 0), BlendMode::Additive);
    // The clip stays in force for later quads until it is cleared.
    device->SetClip2D(std::nullopt);
    device->endFrame();
    const auto image = device->readPixels();
    // Red adds up to 0.25 + 0.5 = 0.75, or 191 of 255; green gains nothing and stays at 64.
    EXPECT_NEAR(pixel(image, 8, 20)[0], 191, 2);
    EXPECT_NEAR(pixel(image, 8, 20)[1], 64, 2);
    EXPECT_NEAR(pixel(image, 40, 20)[0], 64, 2) << "outside the clip nothing was added";
}

TEST_F(GlDevice, TextureDestroyedMidFrameStillDrawsThatFrame) {
    const std::uint8_t green[] = {0, 255, 0, 255};
    const TextureHandle tex = device->createTexture(1, 1, green);
    device->beginFrame();
    device->DrawQuad2D({0, 0, 64, 48}, kFullUV, tex, Color::white());
    // The quad is still queued here, so the device has to keep the texture alive until the batch
    // is drawn.
    device->destroyTexture(tex);
    device->endFrame();
    EXPECT_EQ(pixel(device->readPixels(), 10, 10), (testgl::Rgba{0, 255, 0, 255}));
}

// A picture narrower than the surface: the 3D clear, 2D coordinates and clips are the picture's,
// and the bars beside it stay black. Then a picture lower than the surface, for the rows.
TEST_F(GlDevice, APictureInsideTheSurfaceDrawsOnlyThereWithItsOwnCoordinates) {
    device->setSurface(64, 48, {20, 0, 24, 48});
    EXPECT_EQ(device->framebufferWidth(), 24);
    EXPECT_EQ(device->framebufferHeight(), 48);
    SceneView sky;
    sky.clearColor = Color(0, 0, 1);
    device->beginFrame();
    device->DrawScene(sky);
    device->DrawQuad2D({0, 0, 12, 48}, kFullUV, {}, Color(1, 0, 0));
    device->SetClip2D(Rect2D{12, 0, 12, 24});
    device->DrawQuad2D({0, 0, 24, 48}, kFullUV, {}, Color(0, 1, 0));
    device->SetClip2D(std::nullopt);
    device->endFrame();
    auto image = device->readPixels();
    ASSERT_EQ(image.size(), std::size_t(64 * 48 * 4)) << "the whole surface, bars and all";
    const testgl::Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(pixel(image, 5, 10), black);
    EXPECT_EQ(pixel(image, 60, 40), black);
    EXPECT_EQ(pixel(image, 22, 40), red);
    EXPECT_EQ(pixel(image, 38, 10), green) << "the clip, in the picture's pixels";
    EXPECT_EQ(pixel(image, 38, 40), blue);

    device->setSurface(64, 48, {0, 16, 64, 16});
    device->beginFrame();
    device->DrawQuad2D({0, 0, 64, 8}, kFullUV, {}, Color(1, 0, 0));
    device->endFrame();
    image = device->readPixels();
    EXPECT_EQ(pixel(image, 30, 10), black);
    EXPECT_EQ(pixel(image, 30, 20), red) << "the picture's top row is the surface's 16th";
    EXPECT_EQ(pixel(image, 30, 40), black);
}

}  // namespace

/*
 * Draws 2D shapes on a device that needs no GPU and reads back what it recorded. Radial fills come
 * out as triangles, and their total area, extent and UVs are compared with a table of cases. Draws
 * leave a record only after recording is switched on. Other tests cover texture handles, the clip,
 * the global device slot and colour packing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/NullRenderDevice.h"

using namespace engine;

namespace {

// Half the absolute cross product of two edges per triple, so winding does not matter, and
// overlapping triangles count twice and show up as excess area. The corners (0,0), (100,0),
// (0,100) give 5000.
double triangleArea(const std::vector<Vertex2D>& v) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        area += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                         (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2.0;
    return area;
}

struct RadialCase {
    const char* name;
    // The pivot is a fraction of the rect with y going down, so (0, 1) is the bottom-left corner.
    // Angles are degrees with 0 pointing right and 90 pointing up.
    float pivotX, pivotY, start, range;
    bool clockwise;
    // A share of range, not of a full turn: 0.5 of a range of 90 sweeps 45 degrees.
    float fill;
    double areaFraction;
    // Every vertex must lie in this sub-rectangle of the 100x100 rect at the origin.
    Rect2D bounds;
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, CoversTheSweptPartOfTheRectOnly) {
    const RadialCase& c = GetParam();
    NullRenderDevice device;
    device.setRecording(true);
    device.DrawRadial2D({0, 0, 100, 100}, kFullUV, {}, Color::white(), c.fill, c.pivotX, c.pivotY, c.start,
                        c.range, c.clockwise);
    // The value comes straight from the table, so comparing exactly is enough. A full fill must
    // collapse to a single quad, and so must a fill of 3, which shows that the fill is clamped
    // first.
    if (c.areaFraction == 1.0) {
        ASSERT_EQ(device.records().size(), 1u);
        EXPECT_EQ(device.records()[0].kind, DrawRecord2D::Kind::Quad);
        return;
    }
    const auto& v = device.recordedVertices();
    // A quarter of the 100x100 rect should give 2500.
    EXPECT_NEAR(triangleArea(v), c.areaFraction * 10000.0, 1.0);
    for (const Vertex2D& p : v) {
        EXPECT_GE(p.x, c.bounds.x - 1e-3f);
        EXPECT_LE(p.x, c.bounds.x + c.bounds.w + 1e-3f);
        EXPECT_GE(p.y, c.bounds.y - 1e-3f);
        EXPECT_LE(p.y, c.bounds.y + c.bounds.h + 1e-3f);
        // UVs follow positions across the whole rect.
        EXPECT_NEAR(p.u, p.x / 100.0f, 1e-5f);
        EXPECT_NEAR(p.v, p.y / 100.0f, 1e-5f);
    }
}

// The last argument turns each row's name into a test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFill,
    ::testing::Values(
        RadialCase{"TopClockwiseQuarter", 0.5f, 0.5f, 90, 360, true, 0.25f, 0.25, {50, 0, 50, 50}},
        RadialCase{"TopClockwiseHalf", 0.5f, 0.5f, 90, 360, true, 0.5f, 0.5, {50, 0, 50, 100}},
        RadialCase{"TopCounterClockwiseHalf", 0.5f, 0.5f, 90, 360, false, 0.5f, 0.5, {0, 0, 50, 100}},
        RadialCase{"BottomClockwiseEighth", 0.5f, 0.5f, 270, 360, true, 0.125f, 0.125, {0, 50, 50, 50}},
        RadialCase{"ThreeQuarters", 0.5f, 0.5f, 0, 360, false, 0.75f, 0.75, {0, 0, 100, 100}},
        RadialCase{"CornerPivotHalfOf90", 0.0f, 1.0f, 0, 90, false, 0.5f, 0.5, {0, 0, 100, 100}},
        RadialCase{"EdgePivotHalfOf180", 0.5f, 1.0f, 180, 180, true, 0.5f, 0.5, {0, 0, 50, 100}},
        RadialCase{"FullIsOneQuad", 0.5f, 0.5f, 90, 360, true, 1.0f, 1.0, {0, 0, 100, 100}},
        RadialCase{"OverfullClamps", 0.5f, 0.5f, 90, 360, true, 3.0f, 1.0, {0, 0, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RadialFill, EmptyOrNegativeFillDrawsNothing) {
    NullRenderDevice device;
    device.setRecording(true);
    device.DrawRadial2D({0, 0, 100, 100}, kFullUV, {}, Color::white(), 0.0f, 0.5f, 0.5f, 90, 360, true);
    device.DrawRadial2D({0, 0, 100, 100}, kFullUV, {}, Color::white(), -1.0f, 0.5f, 0.5f, 90, 360, true);
    // Half filled, so only the zero width can stop this draw.
    device.DrawRadial2D({0, 0, 0, 100}, kFullUV, {}, Color::white(), 0.5f, 0.5f, 0.5f, 90, 360, true);
    EXPECT_TRUE(device.records().empty());
}

TEST(NullDevice, TextureLifetimeAndBounds) {
    NullRenderDevice device;
    EXPECT_FALSE(device.createTexture(0, 4, nullptr));
    const TextureHandle a = device.createTexture(8, 4, nullptr);
    const TextureHandle b = device.createTexture(2, 2, nullptr);
    ASSERT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_EQ(device.textureSize(a), std::make_pair(8, 4));
    // Offset plus size ends exactly on the 8x4 edge, which is allowed. The next call reaches
    // column 9 and is refused.
    EXPECT_TRUE(device.updateTexture(a, 4, 2, 4, 2, nullptr));
    EXPECT_FALSE(device.updateTexture(a, 5, 0, 4, 1, nullptr));
    EXPECT_FALSE(device.updateTexture(a, -1, 0, 1, 1, nullptr));
    device.destroyTexture(a);
    // Destroying a dead or empty handle must do no harm.
    device.destroyTexture(a);
    device.destroyTexture({});
    EXPECT_FALSE(device.textureSize(a));
    EXPECT_FALSE(device.updateTexture(a, 0, 0, 1, 1, nullptr));
    // Handles are never reused, so a stale one cannot alias a new texture.
    EXPECT_NE(device.createTexture(8, 4, nullptr), a);
}

TEST(NullDevice, RecordsClipAndClearsEachFrame) {
    NullRenderDevice device;
    device.DrawQuad2D({0, 0, 1, 1}, kFullUV, {}, Color::white());
    EXPECT_TRUE(device.records().empty()) << "recording is off by default";
    device.setRecording(true);
    device.SetClip2D(Rect2D{1, 2, 3, 4});
    device.DrawQuad2D({0, 0, 10, 10}, kFullUV, {}, Color(1, 0, 0), BlendMode::Additive);
    ASSERT_EQ(device.records().size(), 1u);
    EXPECT_EQ(device.records()[0].clip, (Rect2D{1, 2, 3, 4}));
    EXPECT_EQ(device.records()[0].blend, BlendMode::Additive);
    // Drops the records and the clip but leaves recording on, as the next draw shows.
    device.beginFrame();
    EXPECT_TRUE(device.records().empty());
    device.DrawQuad2D({0, 0, 10, 10}, kFullUV, {}, Color::white());
    EXPECT_FALSE(device.records()[0].clip) << "a new frame starts unclipped";
}

TEST(RenderDeviceGlobal, NullUntilABackendInstallsOne) {
    EXPECT_EQ(renderDevice().name(), "null");
    NullRenderDevice mine(100, 200);
    setRenderDevice(&mine);
    EXPECT_EQ(renderDevice().framebufferHeight(), 200);
    // Must happen before the local device goes out of scope. Passing null brings back the built-in
    // 540-wide device.
    setRenderDevice(nullptr);
    EXPECT_EQ(renderDevice().framebufferWidth(), 540);
}

TEST(ColorPacking, RGBA8IsLittleEndianRedFirstAndClamped) {
    EXPECT_EQ(Color(1, 0, 0, 1).toRGBA8(), 0xff0000ffu);
    // 2 clamps to ff, -1 to 00, and 0.5 * 255 = 127.5 rounds up to 80.
    EXPECT_EQ(Color(2, -1, 0.5f, 0).toRGBA8(), 0x008000ffu);
}

}  // namespace

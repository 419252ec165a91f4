// The road looks different from stage to stage: drawn in a real window, the verges of two tile
// sets take each set's own colour, and the slab where the sets change shows both.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "RoadPicture.h"
#include "engine/core/Random.h"
#include "game/StageContent.h"
#include "game/StageGenerator.h"

namespace {

using Light = std::array<float, 3>;

class StageColourTest : public RoadPictureTest {
  protected:
    // Channel by channel the median of what is drawn at these ground points, so the odd tree,
    // lamp or car in the way does not count.
    static Rgb8 MedianAt(const Picture& pic, const std::vector<engine::Vector3>& points) {
        std::vector<int> ch[3];
        for (const engine::Vector3& p : points) {
            int x = 0, y = 0;
            if (!PixelOf(pic, p, x, y)) continue;
            const Rgb8 c = pic.at(x, y);
            ch[0].push_back(c.r), ch[1].push_back(c.g), ch[2].push_back(c.b);
        }
        EXPECT_GT(ch[0].size(), 20u) << "the ground is out of view";
        int m[3] = {};
        for (int i = 0; i < 3; ++i) {
            auto& v = ch[i];
            if (v.empty()) continue;
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            m[i] = v[v.size() / 2];
        }
        return {m[0], m[1], m[2]};
    }
    // Both verges from `from` to `to` ahead of the car.
    Rgb8 VergeAhead(const Picture& pic, float from, float to) {
        std::vector<engine::Vector3> points;
        const float z = car().transform()->position().z;
        for (float side : {-4.4f, 4.4f})
            for (float dz = from; dz <= to; dz += 0.5f) points.push_back({side, 0.0f, z + dz});
        return MedianAt(pic, points);
    }
    // The light on the flat ground, channel by channel, from the asphalt of `set` in the lanes
    // ahead: asphalt is too dark for any channel to saturate.
    Light LightOnGround(const Picture& pic, int set) {
        std::vector<engine::Vector3> points;
        const float z = car().transform()->position().z;
        for (float lane : {-2.1f, -0.7f, 0.7f, 2.1f})
            for (float dz = 4.0f; dz <= 16.0f; dz += 0.5f) points.push_back({lane, 0.0f, z + dz});
        const Rgb8 drawn = MedianAt(pic, points);
        const engine::Color& road = Sets()[static_cast<std::size_t>(set)].road;
        return {static_cast<float>(drawn.r) / (255.0f * road.r),
                static_cast<float>(drawn.g) / (255.0f * road.g),
                static_cast<float>(drawn.b) / (255.0f * road.b)};
    }
    static const std::array<TileSetDef, kTileSetCount>& Sets() { return stage_content::Data()->sets; }
    // The set whose verge, under that light, comes nearest to what was drawn.
    static int NearestSet(Rgb8 drawn, const Light& light) {
        int best = -1;
        float bestDistance = 1e9f;
        for (int s = 0; s < kTileSetCount; ++s) {
            const engine::Color& v = Sets()[static_cast<std::size_t>(s)].verge;
            auto lit = [](float c, float l) { return std::min(255.0f, c * l * 255.0f); };
            const float dr = lit(v.r, light[0]) - static_cast<float>(drawn.r);
            const float dg = lit(v.g, light[1]) - static_cast<float>(drawn.g);
            const float db = lit(v.b, light[2]) - static_cast<float>(drawn.b);
            const float d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) bestDistance = d, best = s;
        }
        return best;
    }
};

TEST_F(StageColourTest, TwoStagesDrawTheirOwnVergesAndTheChangeShowsBoth) {
    engine::Random::InitState(1);
    StartRoad(0);
    DriveTo(300.0f);
    const Picture first = Capture("stage_set0");
    EXPECT_EQ(NearestSet(VergeAhead(first, 14, 40), LightOnGround(first, 0)), 0);

    DriveTo(9000.0f - 20.0f);  // the change from set 5 to set 6 lies 20 ahead, in clear view
    const Picture change = Capture("stage_change_6");
    const Light light = LightOnGround(change, 5);
    EXPECT_EQ(NearestSet(VergeAhead(change, 12, 18), light), 5) << "before the change";
    EXPECT_EQ(NearestSet(VergeAhead(change, 54, 60), light), 6) << "past the slab that blends";

    DriveTo(9300.0f);
    ASSERT_EQ(gen->SetAt(car().transform()->position().z), 6);
    const Picture later = Capture("stage_set6");
    EXPECT_EQ(NearestSet(VergeAhead(later, 14, 40), LightOnGround(later, 6)), 6);
}

}  // namespace

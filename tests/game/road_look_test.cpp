// The road surface's colours: each tile set's own, a blend over the slab where one set gives
// way to the next, and with high contrast asphalt that lets the lines and every palette's cue
// colours stand out on it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StageFixture.h"
#include "engine/render/MeshRenderer.h"
#include "framework/AccessSettings.h"
#include "framework/CuePalette.h"
#include "game/RoadLook.h"
#include "scenes/PlayRoad.h"

namespace {

bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.005f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
           std::fabs(a.b - b.b) < tolerance;
}

TEST(RoadLook, HighContrastDarkensAsphaltUnderEveryPalettesCuesAndKeepsVergesApart) {
    const StageData* data = stage_content::Data();
    ASSERT_NE(data, nullptr);
    const Cue cues[] = {Cue::Fast, Cue::Slow, Cue::Swap, Cue::Turbo, Cue::Gold};
    for (int s = 0; s < kTileSetCount; ++s) {
        SCOPED_TRACE(testing::Message() << "set " << s);
        const TileSetDef& set = data->sets[static_cast<std::size_t>(s)];
        const RoadLook own = RoadLook::Of(set, false);
        EXPECT_TRUE(Near(own.road, set.road, 1e-6f) && Near(own.verge, set.verge, 1e-6f))
            << "the file's colours as they are";
        const RoadLook hc = RoadLook::Of(set, true);
        EXPECT_GE(ContrastRatio(engine::Color::white(), hc.road), 7.0f) << "lane lines";
        EXPECT_GE(ContrastRatio(hc.verge, hc.road), 3.0f) << "road edge";
        EXPECT_LE(RelativeLuminance(hc.road), RelativeLuminance(set.road) + 1e-6f);
        for (int p = 0; p < 4; ++p)
            for (Cue cue : cues)
                EXPECT_GE(
                    ContrastRatio(CueColor(cue, static_cast<AccessSettings::Palette>(p), true), hc.road),
                    3.0f)
                    << "palette " << p << ", cue " << static_cast<int>(cue);
    }
}

class RoadColourTest : public StageTest {
  protected:
    scene::PlayRoad& Road() {
        engine::Transform* t = car().transform()->parent()->Find("Road");
        return *t->gameObject()->GetComponent<scene::PlayRoad>();
    }
    // The colour drawn at (x, z) on the ground by the visible pieces called `name`.
    static std::vector<engine::Color> DrawnAt(const char* name, float x, float z) {
        std::vector<engine::Color> out;
        for (engine::MeshRenderer* r : engine::MeshRenderer::All()) {
            if (!r->isVisible() || r->gameObject()->name() != name) continue;
            const engine::Vector3 at = r->transform()->position(), size = r->transform()->lossyScale();
            if (std::fabs(at.x - x) <= size.x * 0.5f && std::fabs(at.z - z) <= size.z * 0.5f)
                out.push_back(r->sharedMaterial()->color);
        }
        return out;
    }
    static engine::Color OneDrawnAt(const char* name, float x, float z) {
        const auto found = DrawnAt(name, x, z);
        EXPECT_EQ(found.size(), 1u) << name << " at z " << z;
        return found.empty() ? engine::Color{} : found.front();
    }
    static const TileSetDef& Set(int s) { return stage_content::Data()->sets[static_cast<std::size_t>(s)]; }
};

TEST_F(RoadColourTest, EachSetDrawsItsOwnColoursAndTheSlabAtTheChangeBlends) {
    BuildStageScene();
    Road().LayAround(1480.0f);  // slabs from 1470: set 0, the change at 1500, set 1 from 1530
    const float verge = -10.0f;
    EXPECT_TRUE(Near(OneDrawnAt("asphalt", 0, 1485), Set(0).road));
    EXPECT_TRUE(Near(OneDrawnAt("grass", verge, 1485), Set(0).verge));
    EXPECT_TRUE(Near(OneDrawnAt("asphalt", 0, 1545), Set(1).road));
    EXPECT_TRUE(Near(OneDrawnAt("grass", verge, 1545), Set(1).verge));
    ASSERT_FALSE(Near(Set(0).verge, Set(1).verge)) << "the fixture needs two sets that differ";
    // Along the change: one piece at each place, each a step further from set 0 toward set 1.
    float last = -1.0f;
    for (float z = 1501.5f; z < 1530.0f; z += 3.0f) {
        const engine::Color c = OneDrawnAt("grass", verge, z);
        const float t = (c.r - Set(0).verge.r) / (Set(1).verge.r - Set(0).verge.r);
        EXPECT_GT(t, last) << "at z " << z << ": " << c.r << ", " << c.g << ", " << c.b;
        EXPECT_GT(t, 0.0f);
        EXPECT_LT(t, 1.0f);
        EXPECT_TRUE(Near(
            c, RoadLook::Blend({Set(0).road, Set(0).verge}, {Set(1).road, Set(1).verge}, t).verge, 0.01f));
        last = t;
    }
    // The last set is in use from 24000 on, with no change where the set index passes 16.
    Road().LayAround(25510.0f);
    EXPECT_TRUE(Near(OneDrawnAt("grass", verge, 25485), Set(16).verge));
    EXPECT_TRUE(Near(OneDrawnAt("grass", verge, 25515), Set(16).verge));
}

TEST_F(RoadColourTest, HighContrastRepaintsTheRoadAtOnceAndGivesItBack) {
    BuildStageScene();
    TeleportCar(1480.0f);
    Tick();
    AccessSettings s;
    s.highContrast = true;
    AccessSettings::Apply(s);
    Tick();
    EXPECT_TRUE(Near(OneDrawnAt("asphalt", 0, 1485), RoadLook::Of(Set(0), true).road));
    EXPECT_TRUE(Near(OneDrawnAt("grass", -10, 1545), RoadLook::Of(Set(1), true).verge));
    AccessSettings::Apply(AccessSettings{});
    Tick();
    EXPECT_TRUE(Near(OneDrawnAt("asphalt", 0, 1485), Set(0).road));
}

}  // namespace

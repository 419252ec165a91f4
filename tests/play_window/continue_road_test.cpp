// A continue picks the run up where the car crashed, however long the player read the result
// dialog first: in every frame of the two seconds after it the road is drawn under and beside
// the car, and the car is in view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RoadPicture.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "game/Enemy.h"
#include "game/StageGenerator.h"

namespace {

struct Case {
    int seed;
    float crashAt;      // z where the car meets a car in its lane
    float readSeconds;  // how long the result dialog stays open before Continue
};

// Across several tile sets, from a quick press to a long read: the crashed car drifts on while
// the dialog waits, about a unit a second.
const Case kCases[] = {
    {1, 320, 0.5f}, {2, 540, 4},   {3, 760, 12},  {4, 980, 25},  {5, 1200, 40},
    {6, 1420, 55},  {7, 1640, 70}, {8, 1993, 45}, {9, 2300, 80}, {10, 3100, 60},
};

class ContinueRoadTest : public RoadPictureTest {
  protected:
    // A car of the road's own kind standing in the player's lane a little ahead.
    void PutCarAhead(float dz) {
        const engine::GameObject* tmpl = engine::Resources::LoadTemplate("Enemy/car_blue");
        ASSERT_NE(tmpl, nullptr);
        const engine::Vector3 at = car().transform()->position() + engine::Vector3(0, 0, dz);
        engine::GameObject* go = engine::Instantiate(tmpl, at, engine::Quaternion::identity());
        Enemy* e = go->GetComponent<Enemy>();
        e->run = &dlg().run();
        e->Init(at);
    }

    void CrashAndRead(const Case& c) {
        DriveTo(c.crashAt);
        PutCarAhead(6.0f);
        for (int i = 0; i < 120 && !dlg().isDeath; ++i) Tick();
        ASSERT_TRUE(dlg().isDeath) << "the car never met the car ahead";
        for (int i = 0; i < 60 * 4 && !result().isOpen(); ++i) Tick();
        ASSERT_TRUE(result().isOpen());
        Tick(static_cast<int>(c.readSeconds * 60.0f));
    }

    // Rows of the ground across the road's width at the car and a little ahead of it, but for
    // the car in its shield: cars and monsters may stand on some of it, the sky may show
    // through none of it.
    void ExpectRoadAroundTheCar(const Picture& pic, const std::string& what) {
        const engine::Vector3 p = car().transform()->position();
        int x = 0, y = 0;
        ASSERT_TRUE(PixelOf(pic, p + engine::Vector3(0, 0.5f, 0), x, y))
            << what << ": the car is out of view";
        const Rgb8 sky = SkyColour();
        std::vector<Rgb8> ground;
        for (float ahead : {0.0f, 3.0f, 6.0f}) {
            std::vector<Rgb8> row;
            for (float gx = -2.8f; gx <= 2.8f; gx += 0.1f) {
                if (std::abs(gx - p.x) < 0.7f) continue;
                if (!PixelOf(pic, {gx, 0.0f, p.z + ahead}, x, y)) continue;
                const auto patch = pic.Patch(x, y, 2);
                row.insert(row.end(), patch.begin(), patch.end());
            }
            ASSERT_FALSE(row.empty()) << what;
            EXPECT_LT(ShareOf(row, [&](Rgb8 c) { return IsSky(c, sky); }), 0.05f)
                << what << ", " << ahead << " ahead of the car: sky where the road should be";
            ground.insert(ground.end(), row.begin(), row.end());
        }
        EXPECT_GT(ShareOf(ground, IsAsphalt), 0.2f) << what << ": no road drawn around the car";
    }
};

TEST_F(ContinueRoadTest, TheRoadIsUnderTheCarForTwoSecondsAfterAContinue) {
    for (const Case& c : kCases) {
        const std::string name = "continue_seed" + std::to_string(c.seed);
        SCOPED_TRACE(name);
        Fresh();
        engine::Random::InitState(static_cast<std::uint64_t>(c.seed));
        StartRoad(5'000);
        CrashAndRead(c);
        result().btnConStart->Press();
        ASSERT_FALSE(dlg().isDeath) << "the continue was not taken";
        for (int frame = 1; frame <= 121; frame += 10) {
            Tick(frame == 1 ? 1 : 10);
            const Picture pic = Capture(name + "_f" + std::to_string(frame));
            ASSERT_GT(pic.w, 0);
            ExpectRoadAroundTheCar(pic, name + " frame " + std::to_string(frame));
        }
    }
}

}  // namespace

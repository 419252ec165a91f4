// The player's slow mode: the same seeded bot run covers half the road at half speed in the
// same number of ticks, and a slow run replays exactly.
#include <cstdint>
#include <sstream>

#include "StageFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Autopilot.h"
#include "framework/AccessSettings.h"
#include "ui/play/UIFade.h"

namespace {

struct SpeedRun {
    std::int64_t distance = 0;
    std::string state;  // everything that must repeat, to the bit
};

class GameSpeedTest : public StageTest {
protected:
    SpeedRun Play(float speed, std::uint64_t seed, int frames) {
        TearDown();
        SetUp();
        AccessSettings s;
        s.speed = speed;
        AccessSettings::Apply(s);
        engine::Random::InitState(seed);
        engine::Autopilot::SetEnabled(true);
        BuildStageScene();
        for (int i = 0; i < frames && !dlg().isDeath; ++i) BotTick();
        engine::Autopilot::SetEnabled(false);
        engine::Autopilot::Set(nullptr);
        SpeedRun r;
        r.distance = dlg().score;
        std::ostringstream out;
        const engine::Vector3 p = car().transform()->position();
        out.precision(9);
        out << p.x << ' ' << p.z << ' ' << dlg().gold << ' ' << dlg().killMonster << ' ' << dlg().isDeath << ' '
            << engine::Time::time();
        r.state = out.str();
        return r;
    }
};

TEST_F(GameSpeedTest, HalfSpeedCoversHalfTheRoadInTheSameTicks) {
    for (std::uint64_t seed : {1u, 4u, 7u}) {
        const SpeedRun full = Play(1.0f, seed, 1500);
        const SpeedRun half = Play(0.5f, seed, 1500);
        ASSERT_GT(full.distance, 200) << seed;
        const double ratio = static_cast<double>(half.distance) / static_cast<double>(full.distance);
        EXPECT_NEAR(ratio, 0.5, 0.03) << "seed " << seed << ": " << half.distance << " of " << full.distance;
    }
}

TEST_F(GameSpeedTest, SlowRunRepeatsExactly) {
    const SpeedRun a = Play(0.5f, 3, 1200);
    const SpeedRun b = Play(0.5f, 3, 1200);
    EXPECT_EQ(a.state, b.state);
}

TEST_F(GameSpeedTest, OnlyThePlaySceneRunsSlow) {
    AccessSettings s;
    s.speed = 0.6f;
    AccessSettings::Apply(s);
    Build();
    Tick();
    EXPECT_FLOAT_EQ(engine::Time::gameSpeed(), 0.6f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), engine::Time::kTickSeconds * 0.6f);
    // The death slow-motion scales on top of the player's speed, and the interface ignores it.
    engine::Time::SetTimeScale(0.5f);
    Tick();
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), engine::Time::kTickSeconds * 0.3f);
    EXPECT_FLOAT_EQ(engine::Time::interfaceDeltaTime(), engine::Time::kTickSeconds * 0.5f);
    engine::Time::SetTimeScale(1.0f);
    // A change made while the run is on takes hold on the next tick.
    s.speed = 0.9f;
    AccessSettings::Apply(s);
    Tick();
    EXPECT_FLOAT_EQ(engine::Time::gameSpeed(), 0.9f);
    // Leaving the scene gives the menus full speed back.
    engine::World::Get().Reset();
    EXPECT_FLOAT_EQ(engine::Time::gameSpeed(), 1.0f);
}

}  // namespace

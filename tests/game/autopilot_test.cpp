// The road-aware bot plays real headless frames through the same input commands as a
// player: it must get a kilometre on average, and a seed must replay exactly.
#include "engine/input/Autopilot.h"

#include <cstdio>
#include <tuple>

#include "StageFixture.h"
#include "game/RunStats.h"
#include "game/StageAutopilot.h"

namespace {

struct RunResult {
    std::int64_t distance = 0;
    int frames = 0;
    bool dead = false;
    std::int32_t gold = 0, kills = 0;
    StageRunStats stats;
    float x = 0;
    auto key() const {
        return std::tuple(distance, frames, dead, gold, kills, stats.missiles_fired, stats.cars_destroyed,
                          stats.turbo_count, stats.stage_index, x);
    }
};

class AutopilotTest : public StageTest {
  protected:
    RunResult Play(std::uint64_t seed, int frames) {
        TearDown();
        SetUp();
        engine::Random::InitState(seed);
        engine::Autopilot::SetEnabled(true);
        BuildStageScene();
        RunResult r;
        for (r.frames = 0; r.frames < frames && !dlg().isDeath; ++r.frames) BotTick();
        engine::Autopilot::SetEnabled(false);
        engine::Autopilot::Set(nullptr);
        r.distance = dlg().score;
        r.dead = dlg().isDeath;
        r.gold = dlg().gold;
        r.kills = dlg().killMonster;
        r.stats = StageRunStats::Get();
        r.x = car().transform()->position().x;
        return r;
    }
};

// One case per seed so the ten runs share the cores. Each must make the kilometre, which
// is more than the average over them asks.
class AutopilotSeed : public AutopilotTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(AutopilotSeed, DrivesAKilometreIn20000Frames) {
    const RunResult r = Play(GetParam(), 20000);
    std::printf(
        "seed %llu: %lld m in %d frames%s, missiles %lld, cars destroyed %lld, turbos %lld, stage %d\n",
        static_cast<unsigned long long>(GetParam()), static_cast<long long>(r.distance), r.frames,
        r.dead ? " (crashed)" : "", static_cast<long long>(r.stats.missiles_fired),
        static_cast<long long>(r.stats.cars_destroyed), static_cast<long long>(r.stats.turbo_count),
        r.stats.stage_index);
    EXPECT_GE(r.distance, 1000);
}

INSTANTIATE_TEST_SUITE_P(TenSeeds, AutopilotSeed, ::testing::Range<std::uint64_t>(1, 11));

TEST_F(AutopilotTest, SameSeedReplaysExactly) {
    const RunResult a = Play(42, 2400);
    const RunResult b = Play(42, 2400);
    EXPECT_EQ(a.key(), b.key());
    EXPECT_GT(a.distance, 500);
    const RunResult c = Play(43, 2400);
    EXPECT_NE(a.key(), c.key()) << "another seed, another road";
}

}  // namespace

// The road-aware bot plays real headless frames through the same input commands as a
// player: it must get a kilometre on average, and a seed must replay exactly.
#include <algorithm>
#include <numeric>
#include <tuple>

#include "StageFixture.h"
#include "engine/input/Autopilot.h"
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
        for (r.frames = 0; r.frames < frames && !dlg().isDeath; ++r.frames) {
            engine::InputCommand cmd;
            engine::Autopilot::Apply(cmd);
            engine::Input::Submit(cmd);
            engine::World::Get().Tick();
        }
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

TEST_F(AutopilotTest, SurvivesAKilometreOnAverage) {
    std::vector<RunResult> runs;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) runs.push_back(Play(seed, 20000));
    std::vector<std::int64_t> d;
    for (const auto& r : runs) d.push_back(r.distance);
    const double mean = std::accumulate(d.begin(), d.end(), 0.0) / static_cast<double>(d.size());
    std::sort(d.begin(), d.end());
    std::string dist;
    for (auto v : d) dist += std::to_string(v) + " ";
    std::int64_t missiles = 0, turbos = 0;
    for (const auto& r : runs) missiles += r.stats.missiles_fired, turbos += r.stats.turbo_count;
    std::printf("autopilot distances (m, sorted): %s| mean %.0f, median %lld, missiles %lld, turbos %lld\n",
                dist.c_str(), mean, static_cast<long long>(d[d.size() / 2]), static_cast<long long>(missiles),
                static_cast<long long>(turbos));
    EXPECT_GE(mean, 1000.0) << dist;
    EXPECT_GT(missiles, 0) << "the bot uses missiles";
    EXPECT_GT(turbos, 0);
}

TEST_F(AutopilotTest, SameSeedReplaysExactly) {
    const RunResult a = Play(42, 2400);
    const RunResult b = Play(42, 2400);
    EXPECT_EQ(a.key(), b.key());
    EXPECT_GT(a.distance, 500);
    const RunResult c = Play(43, 2400);
    EXPECT_NE(a.key(), c.key()) << "another seed, another road";
}

}  // namespace

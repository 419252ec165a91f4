// Live play allocates nothing once the road is warm. This suite has its own executable so it
// can count every allocation: the bot drives a car that can crash, so monsters are knocked
// away, cars blown up by missiles, tiles come round again and spawn points fill from the pool.
#include <atomic>
#include <cstdlib>
#include <new>

#include "StageFixture.h"
#include "engine/core/Random.h"
#include "game/RunState.h"
#include "game/RunStats.h"
#include "game/StageAutopilot.h"

// GCC sees the replaced operators' malloc/free pairing as a mismatch; it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too (the library's temporary buffers use it), so every pair matches.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST_F(StageTest, WarmLivePlayAllocatesNothingPerFrame) {
    engine::Random::InitState(11);
    StageRunStats::Get() = {};
    BuildStageScene();
    StageAutopilot bot(gen, gen->run);
    RunState& run = dlg().run();
    long long allocated = 0;
    int crashes = 0;
    auto drive = [&](int frames, bool count) {
        for (int i = 0; i < frames; ++i) {
            engine::InputCommand cmd;
            bot.Fill(cmd);
            engine::Input::Submit(cmd);
            const long long before = g_allocations.load();
            engine::World::Get().Tick();
            if (count) allocated += g_allocations.load() - before;
            if (run.isDeath) {  // a continue, as a player would
                ++crashes;
                dlg().ReStart();
                car().Restart();
                engine::Time::SetTimeScale(1.0f);
            }
        }
    };
    drive(4000, false);  // long enough for every buffer to have met its busiest frame
    const StageRunStats before = StageRunStats::Get();
    const std::int32_t kills = run.killMonster;
    drive(3000, true);
    const StageRunStats& after = StageRunStats::Get();
    // Only worth its name if all of this happened while counting.
    EXPECT_GT(run.killMonster - kills, 5);
    EXPECT_GT(after.missiles_fired - before.missiles_fired, 2);
    EXPECT_GT(after.cars_destroyed - before.cars_destroyed, 2);
    EXPECT_EQ(allocated, 0) << "over 3000 live frames (" << crashes << " crashes)";
}

}  // namespace

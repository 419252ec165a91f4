// One headless frame of the play scene with its road: the generator laying and retiring
// tiles, every object standing on them, the car, the play screen and the HUD, no drawing.
// At the first tile set (sparse) and the last (dense), driven with the car's shape off; in
// live play (the bot steering, the car's shape on: kills, respawns, missiles, blasts); and
// dead with the result dialog waiting. Also counts heap allocations per frame once the road
// is warm (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/CarLogic.h"
#include "game/RunState.h"
#include "game/RunStats.h"
#include "game/StageAutopilot.h"
#include "game/StageGenerator.h"
#include "game/StageSetup.h"
#include "scenes/PlayScene.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

#include "AllocationCounter.h"

namespace {

void Frame(StageAutopilot* bot = nullptr) {
    engine::InputCommand cmd;
    if (bot) bot->Fill(cmd);
    engine::Input::Submit(cmd);
    engine::World::Get().Tick();
}

// Whether the bot's choice of input counts in a live frame's time: a player's frame has no
// bot, so the game's own cost is the figure with it left out.
enum class BotTimed : bool { Apart, Inside };

// The frame alone is timed (manual time): the per-frame bookkeeping around it walks the
// world's object list, which would weigh a large pool in the figures.
void TimedFrame(benchmark::State& state, StageAutopilot* bot = nullptr, BotTimed botTimed = BotTimed::Inside) {
    engine::InputCommand cmd;
    if (bot && botTimed == BotTimed::Apart) bot->Fill(cmd);
    const auto t0 = std::chrono::steady_clock::now();
    if (bot && botTimed == BotTimed::Inside) bot->Fill(cmd);
    engine::Input::Submit(cmd);
    engine::World::Get().Tick();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
}

double Ratio(long long a, long long b) {
    return b ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

scene::PlayWorld Fresh(std::uint64_t seed) {
    const auto dir = std::filesystem::temp_directory_path() / "tl_bench_stage";
    std::filesystem::create_directories(dir);
    engine::Application::SetConfigDir(dir);
    engine::Application::SetDataDir(dir);
    engine::Preferences::SetInt(UITutorialDlg::kPrefKey, 1);
    engine::World::Get().Reset();
    engine::Random::InitState(seed);
    StageRunStats::Get() = {};
    return scene::BuildPlayScene();
}

// Puts the car at the start of tile set `stage`; the road lays that set's tiles from there.
void MoveToStage(scene::PlayWorld& w, StageGenerator& gen, int stage) {
    const float z = 1500.0f * static_cast<float>(stage);
    if (z <= 0) return;
    engine::Vector3 p = w.car->transform()->position();
    p.z = z;
    w.car->transform()->SetPosition(p);
    gen.currentTipIndex = static_cast<int>(z / 30.0f);
}

// A scene driving at the start of set `stage`, its pool warm. The car cannot crash (its
// shape is off), so every frame is an ordinary driving frame.
scene::PlayWorld Warm(int stage, int warmFrames) {
    scene::PlayWorld w = Fresh(1);
    StageGenerator* gen = BuildStage(*w.car);
    if (auto* c = w.car->GetComponent<engine::Collider>()) c->SetEnabled(false);
    Frame();
    MoveToStage(w, *gen, stage);
    for (int i = 0; i < warmFrames; ++i) Frame();
    return w;
}

// Arg 0: tile set; arg 1: frames driven first. A set keeps adding tiles for its first
// 1500 m (one more eligible every 120 m) and the pool grows while it meets them, so the
// steady state is the last set after a long drive.
void BM_StageFrame(benchmark::State& state) {
    scene::PlayWorld w = Warm(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto& world = engine::World::Get();
    long long allocs = 0, frames = 0, steadyAllocs = 0, steadyFrames = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        const std::size_t objectsBefore = world.objectCount();
        TimedFrame(state);
        const long long n = bench::AllocationCount() - before;
        allocs += n;
        ++frames;
        // Frames in which nothing joined the pool: no new tile and nothing new on one.
        if (world.objectCount() == objectsBefore) {
            steadyAllocs += n;
            ++steadyFrames;
        }
    }
    state.counters["allocs_per_frame"] = Ratio(allocs, frames);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] = Ratio(steadyAllocs, steadyFrames);
    state.counters["objects"] = static_cast<double>(engine::World::Get().objectCount());
    state.counters["behaviours"] = static_cast<double>(engine::World::Get().behaviourCount());
    state.counters["z"] = w.car->transform()->position().z;
    engine::World::Get().Reset();
}
// 3000 frames stay inside one tile set at the speeds reached there.
BENCHMARK(BM_StageFrame)
    ->Args({0, 600})
    ->Args({16, 600})
    ->Args({16, 12000})
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Live play: the bot steers a car that can crash, so monsters are knocked away and cleared,
// cars blown up by missiles, and their spawn points fill again from the pools. Arg 0: tile
// set; arg 1: frames driven first; arg 2: whether the bot's own thinking is timed with the
// frame (1) or left out (0), as a player's frame has no bot. A crash ends the live part: a
// continue puts the car back, as a player would.
void BM_StageFrameLive(benchmark::State& state) {
    const BotTimed botTimed = state.range(2) != 0 ? BotTimed::Inside : BotTimed::Apart;
    scene::PlayWorld w = Fresh(11);
    StageGenerator* gen = BuildStage(*w.car);
    StageAutopilot bot(gen, gen->run);
    if (state.range(0) > 0) {
        Frame();
        MoveToStage(w, *gen, static_cast<int>(state.range(0)));
    }
    RunState& run = w.dlg->run();
    auto revive = [&] {
        if (!run.isDeath) return;
        w.dlg->ReStart();
        w.car->Restart();
        engine::Time::SetTimeScale(1.0f);
    };
    for (int i = 0; i < state.range(1); ++i) {
        Frame(&bot);
        revive();
    }
    auto& world = engine::World::Get();
    const StageRunStats before = StageRunStats::Get();
    const std::int32_t killsBefore = run.killMonster;
    const std::size_t objectsAtStart = world.objectCount();
    long long allocs = 0, frames = 0, steadyAllocs = 0, steadyFrames = 0, crashes = 0;
    // TL_BENCH_TRACE_ALLOCS=1 prints the call stack of every allocation in these frames.
    const bool trace = std::getenv("TL_BENCH_TRACE_ALLOCS") != nullptr;
    for (auto _ : state) {
        const long long a0 = bench::AllocationCount();
        const std::size_t objectsBefore = world.objectCount();
        bench::TraceAllocations(trace);
        TimedFrame(state, &bot, botTimed);
        bench::TraceAllocations(false);
        const long long n = bench::AllocationCount() - a0;
        allocs += n;
        ++frames;
        if (world.objectCount() == objectsBefore) {
            steadyAllocs += n;
            ++steadyFrames;
        }
        if (run.isDeath) ++crashes;
        revive();
    }
    const StageRunStats& after = StageRunStats::Get();
    state.counters["allocs_per_frame"] = Ratio(allocs, frames);
    state.counters["allocs_per_steady_frame"] = Ratio(steadyAllocs, steadyFrames);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["kills"] = run.killMonster - killsBefore;
    state.counters["missiles"] = after.missiles_fired - before.missiles_fired;
    state.counters["cars_destroyed"] = after.cars_destroyed - before.cars_destroyed;
    state.counters["crashes"] = static_cast<double>(crashes);
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["objects_grown"] =
        static_cast<double>(world.objectCount()) - static_cast<double>(objectsAtStart);
    state.counters["z"] = w.car->transform()->position().z;
    world.Reset();
}
BENCHMARK(BM_StageFrameLive)
    ->Args({0, 6000, 1})
    ->Args({16, 6000, 1})
    ->Args({16, 6000, 0})
    ->Iterations(6000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Dead, result dialog open: the car drove straight into a car and the dialog waits. Nothing
// may grow: objects, allocations and frame cost stay flat however long it waits.
void BM_StageFrameDeadDialog(benchmark::State& state) {
    scene::PlayWorld w = Fresh(7);
    BuildStage(*w.car);
    for (int i = 0; i < 60 * 600 && !(w.dlg->run().isDeath && w.dlg->run().isDialogOpen()); ++i) Frame();
    if (!(w.dlg->run().isDeath && w.dlg->run().isDialogOpen())) {
        state.SkipWithError("the car never crashed");
        return;
    }
    for (int i = 0; i < 600; ++i) Frame();
    auto& world = engine::World::Get();
    const std::size_t objectsBefore = world.objectCount();
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long long a0 = bench::AllocationCount();
        TimedFrame(state);
        allocs += bench::AllocationCount() - a0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = Ratio(allocs, frames);
    state.counters["objects_grown"] =
        static_cast<double>(world.objectCount()) - static_cast<double>(objectsBefore);
    state.counters["dialog_open"] = w.dlg->run().isDialogOpen() ? 1 : 0;
    world.Reset();
}
BENCHMARK(BM_StageFrameDeadDialog)
    ->Iterations(6000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

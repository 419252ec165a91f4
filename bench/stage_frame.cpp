// One headless frame of the play scene with its road: the generator laying and retiring
// tiles, every object standing on them, the car, the play screen and the HUD, no drawing.
// At the first tile set (sparse) and the last (dense). Also counts heap allocations per
// frame once the road is warm (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/CarLogic.h"
#include "game/StageGenerator.h"
#include "game/StageSetup.h"
#include "scenes/PlayScene.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

// GCC sees the replaced operators' malloc/free pairing as a mismatch; it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> g_allocations{0};
}
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

void Frame() {
    engine::Input::Submit({});
    engine::World::Get().Tick();
}

// A scene driving at the start of set `stage`, its pool warm. The car cannot crash (its
// shape is off), so every frame is an ordinary driving frame.
scene::PlayWorld Warm(int stage, int warmFrames) {
    const auto dir = std::filesystem::temp_directory_path() / "tl_bench_stage";
    std::filesystem::create_directories(dir);
    engine::Application::SetConfigDir(dir);
    engine::Application::SetDataDir(dir);
    engine::Preferences::SetInt(UITutorialDlg::kPrefKey, 1);
    engine::World::Get().Reset();
    engine::Random::InitState(1);
    scene::PlayWorld w = scene::BuildPlayScene();
    StageGenerator* gen = BuildStage(*w.car);
    if (auto* c = w.car->GetComponent<engine::Collider>()) c->SetEnabled(false);
    Frame();
    const float z = 1500.0f * static_cast<float>(stage);
    if (z > 0) {
        engine::Vector3 p = w.car->transform()->position();
        p.z = z;
        w.car->transform()->SetPosition(p);
        gen->currentTipIndex = static_cast<int>(z / 30.0f);
    }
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
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const std::size_t objectsBefore = world.objectCount();
        Frame();
        const long long n = g_allocations.load(std::memory_order_relaxed) - before;
        allocs += n;
        ++frames;
        // Frames in which nothing joined the pool: no new tile and nothing new on one.
        if (world.objectCount() == objectsBefore) {
            steadyAllocs += n;
            ++steadyFrames;
        }
    }
    auto ratio = [](long long a, long long b) {
        return b ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
    };
    state.counters["allocs_per_frame"] = ratio(allocs, frames);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] = ratio(steadyAllocs, steadyFrames);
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
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

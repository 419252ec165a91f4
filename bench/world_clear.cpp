// Building and clearing a whole play scene: the road, its tile pool and every template, the
// car, the play screen and its dialogs, some 8,700 renderers in all. Clearing is what every
// restart, return to the menu and test fixture pays, so each registry an object leaves on
// its way out must let it go in constant time. The build includes a few frames so the road
// lays its first tiles; the clear is timed alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/PlayScene.h"
#include "ui/play/UIDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void UseScratchFolders() {
    const auto dir = std::filesystem::temp_directory_path() / "tl_bench_world_clear";
    std::filesystem::create_directories(dir);
    engine::Application::SetConfigDir(dir);
    engine::Application::SetDataDir(dir);
    engine::Preferences::SetInt(UITutorialDlg::kPrefKey, 1);
}

void BuildAndWarm() {
    scene::BuildPlayScene();
    engine::InputCommand idle;
    for (int i = 0; i < 10; ++i) {
        engine::Input::Submit(idle);
        engine::World::Get().Tick();
    }
}

void BM_PlaySceneBuild(benchmark::State& state) {
    UseScratchFolders();
    auto& world = engine::World::Get();
    world.Reset();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        BuildAndWarm();
        state.SetIterationTime(Seconds(t0));
        world.Reset();
    }
}
BENCHMARK(BM_PlaySceneBuild)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlaySceneClear(benchmark::State& state) {
    UseScratchFolders();
    auto& world = engine::World::Get();
    world.Reset();
    std::size_t renderers = 0, objects = 0;
    for (auto _ : state) {
        BuildAndWarm();
        renderers = engine::MeshRenderer::All().size();
        objects = world.objectCount();
        const auto t0 = Clock::now();
        world.Reset();
        state.SetIterationTime(Seconds(t0));
    }
    state.counters["renderers"] = static_cast<double>(renderers);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_PlaySceneClear)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The path a restart takes: the scene's objects go, whatever survives scene loads stays.
void BM_PlaySceneReload(benchmark::State& state) {
    UseScratchFolders();
    auto& world = engine::World::Get();
    world.Reset();
    for (auto _ : state) {
        BuildAndWarm();
        const auto t0 = Clock::now();
        world.DestroySceneObjects();
        state.SetIterationTime(Seconds(t0));
        world.Reset();
    }
}
BENCHMARK(BM_PlaySceneReload)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Building and clearing a whole play scene: the road, its tile pool and every template, the
// car, the play screen and its dialogs, some 8,700 renderers in all. Clearing is what every
// restart, return to the menu and test fixture pays, so each registry an object leaves on
// its way out must let it go in constant time. The build includes a few frames so the road
// lays its first tiles; the clear is timed alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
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

template <class T>
std::size_t Count(const engine::GameObject& go) {
    std::vector<T*> found;
    go.GetComponents(found);
    return found.size();
}

// What the live scene holds, per registry an object may sit in, so a figure above can be
// read against the sizes that make a linear removal hurt.
void CountLiveScene(benchmark::State& state) {
    double colliders = 0, bodies = 0, animators = 0, animations = 0, canvases = 0, sources = 0,
           graphics = 0, widest = 0;
    for (const auto& go : engine::World::Get().objects()) {
        if (!go) continue;
        colliders += double(Count<engine::Collider>(*go));
        bodies += double(Count<engine::Rigidbody>(*go));
        animators += double(Count<engine::Animator>(*go));
        animations += double(Count<engine::Animation>(*go));
        canvases += double(Count<engine::Canvas>(*go));
        sources += double(Count<engine::AudioSource>(*go));
        graphics += double(Count<engine::Graphic>(*go));
        widest = std::max(widest, double(go->transform()->children().size()));
    }
    state.counters["colliders"] = colliders;
    state.counters["bodies"] = bodies;
    state.counters["animators"] = animators;
    state.counters["animations"] = animations;
    state.counters["canvases"] = canvases;
    state.counters["audio_sources"] = sources;
    state.counters["graphics"] = graphics;
    state.counters["most_children"] = widest;
    double templateRenderers = 0;
    for (const engine::MeshRenderer* r : engine::MeshRenderer::All())
        templateRenderers += r->gameObject() && r->gameObject()->isTemplate() ? 1 : 0;
    state.counters["template_renderers"] = templateRenderers;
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
        CountLiveScene(state);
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

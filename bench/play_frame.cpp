// One headless frame of the play scene while driving: the car, its buffs, the play screen,
// the camera follow, the road slabs and the HUD's behaviours, no drawing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/CarLogic.h"
#include "scenes/PlayScene.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

namespace {

void BM_PlaySceneFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "tl_bench_play";
    std::filesystem::create_directories(dir);
    engine::Application::SetConfigDir(dir);
    engine::Application::SetDataDir(dir);
    engine::Preferences::SetInt(UITutorialDlg::kPrefKey, 1);
    engine::World::Get().Reset();
    scene::PlayWorld w = scene::BuildPlayScene();
    engine::InputCommand idle;
    // Past the start: the scene is awake, faded in, driving at speed.
    for (int i = 0; i < 120; ++i) {
        engine::Input::Submit(idle);
        engine::World::Get().Tick();
    }
    int frame = 0;
    for (auto _ : state) {
        engine::InputCommand cmd;
        if (++frame % 90 == 0) cmd.Press(frame % 180 == 0 ? engine::Key::Left : engine::Key::Right);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    benchmark::DoNotOptimize(w.car->transform()->position());
    state.counters["objects"] = static_cast<double>(engine::World::Get().objectCount());
    engine::World::Get().Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlaySceneFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

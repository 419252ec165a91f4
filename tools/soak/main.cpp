// An hour of play in a few minutes: the play scene headless with the autopilot, every
// crash continued (three times) or the scene reloaded, reporting resident memory at the
// start and the end so a leak shows as growth.
//
//   tl_soak [--frames 216000] [--seed 1] [--report-every 36000]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Autopilot.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineComponents.h"
#include "game/StageAutopilot.h"
#include "scenes/PlayScene.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

namespace {

long ResidentKiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 216000, every = 36000;
    unsigned long long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames"))
            frames = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed"))
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--report-every"))
            every = std::atol(argv[i + 1]);
        else {
            std::fprintf(stderr, "tl_soak: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    const auto dir = std::filesystem::temp_directory_path() / "tl_soak";
    std::filesystem::create_directories(dir);
    engine::Application::SetConfigDir(dir);
    engine::Application::SetDataDir(dir);
    engine::Preferences::SetInt(UITutorialDlg::kPrefKey, 1);
    engine::Random::InitState(seed);
    engine::Autopilot::SetEnabled(true);
    engine::RegisterEngineComponents();
    // Named here so the scene's code is linked into this program.
    engine::SceneManager::Register("PlayScene", [] { scene::BuildPlayScene(); });
    if (!engine::SceneManager::LoadScene("PlayScene")) return 2;

    long startRss = -1, runs = 1, continues = 0;
    std::int64_t metres = 0, lastScore = 0;
    int continuesThisRun = 0;
    for (long f = 1; f <= frames; ++f) {
        engine::InputCommand cmd;
        engine::Autopilot::Apply(cmd);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
        auto dlg = UIPlayDlg::instance();
        if (dlg) lastScore = dlg->score;
        // Once the result dialog is up: continue, as a player buying it would, or start over.
        if (dlg && dlg->resultDlg && dlg->resultDlg->isOpen()) {
            if (continuesThisRun < 3) {
                ++continuesThisRun;
                ++continues;
                dlg->resultDlg->Close();
                dlg->ReStart();
            } else {
                metres += lastScore;
                continuesThisRun = 0;
                ++runs;
                engine::SceneManager::LoadScene("PlayScene");
            }
        }
        if (f == 600) startRss = ResidentKiB();
        if (f % every == 0 || f == frames)
            std::printf("frame %ld: rss %ld KiB, objects %zu, runs %ld, continues %ld\n", f, ResidentKiB(),
                        engine::World::Get().objectCount(), runs, continues);
    }
    metres += lastScore;
    const long endRss = ResidentKiB();
    std::printf(
        "{\"frames\":%ld,\"rss_start_kib\":%ld,\"rss_end_kib\":%ld,\"runs\":%ld,\"continues\":%ld,"
        "\"metres\":%lld}\n",
        frames, startRss, endRss, runs, continues, static_cast<long long>(metres));
    engine::World::Get().Reset();
    std::filesystem::remove_all(dir);
    return 0;
}

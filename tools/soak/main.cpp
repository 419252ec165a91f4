// An hour of play in a few minutes, twice: the play scene headless with the autopilot, every
// crash continued (three times) or the scene reloaded; then a car left to crash and the
// result dialog left waiting for as long again, as a player who walks away would. Both
// report their memory curve (resident memory and world objects every report interval), so a
// leak or anything that keeps growing shows as a slope.
//
//   tl_soak [--frames 216000] [--seed 1] [--report-every 36000]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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

struct Curve {
    std::vector<long> rss;
    std::vector<std::size_t> objects;
    void Sample(const char* name, long frame) {
        rss.push_back(ResidentKiB());
        objects.push_back(engine::World::Get().objectCount());
        std::printf("%s frame %ld: rss %ld KiB, objects %zu\n", name, frame, rss.back(), objects.back());
    }
    template <class T>
    static void List(std::string& out, const std::vector<T>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out.push_back(',');
            out.append(std::to_string(values[i]));
        }
    }
    std::string Json() const {
        std::string out = "{\"rss_kib\":[";
        List(out, rss);
        out.append("],\"objects\":[");
        List(out, objects);
        out.append("]}");
        return out;
    }
};

void Tick(bool autopilot) {
    engine::InputCommand cmd;
    if (autopilot) engine::Autopilot::Apply(cmd);
    engine::Input::Submit(cmd);
    engine::World::Get().Tick();
}

bool ResultOpen() {
    auto dlg = UIPlayDlg::instance();
    return dlg && dlg->resultDlg && dlg->resultDlg->isOpen();
}

struct PlayTotals {
    long runs = 1, continues = 0;
    std::int64_t metres = 0;
};

PlayTotals SoakPlay(long frames, long every, Curve& curve) {
    PlayTotals t;
    std::int64_t lastScore = 0;
    int continuesThisRun = 0;
    engine::Autopilot::SetEnabled(true);
    engine::SceneManager::LoadScene("PlayScene");
    for (long f = 1; f <= frames; ++f) {
        Tick(true);
        auto dlg = UIPlayDlg::instance();
        if (dlg) lastScore = dlg->score;
        // Once the result dialog is up: continue, as a player buying it would, or start over.
        if (ResultOpen()) {
            if (continuesThisRun < 3) {
                ++continuesThisRun;
                ++t.continues;
                dlg->resultDlg->Close();
                dlg->ReStart();
            } else {
                t.metres += lastScore;
                continuesThisRun = 0;
                ++t.runs;
                engine::SceneManager::LoadScene("PlayScene");
            }
        }
        if (f == 600 || f % every == 0 || f == frames) curve.Sample("play", f);
    }
    t.metres += lastScore;
    return t;
}

// Nobody steers, so the car runs into a car within a few kilometres; the dialog then waits.
// Returns the frame the dialog opened on, or -1 when it never did.
long SoakWait(long frames, long every, Curve& curve) {
    engine::Autopilot::SetEnabled(false);
    engine::SceneManager::LoadScene("PlayScene");
    long opened = -1;
    for (long f = 1; f <= frames; ++f) {
        Tick(false);
        if (opened < 0 && ResultOpen()) opened = f;
        if (f == 600 || f % every == 0 || f == frames) curve.Sample("wait", f);
    }
    return opened;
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
    if (frames < 1 || every < 1) {
        std::fprintf(stderr, "tl_soak: --frames and --report-every take whole numbers above 0\n");
        return 2;
    }
    const auto dir = std::filesystem::temp_directory_path() / "tl_soak";
    std::filesystem::create_directories(dir);
    engine::Application::SetConfigDir(dir);
    engine::Application::SetDataDir(dir);
    engine::Preferences::SetInt(UITutorialDlg::kPrefKey, 1);
    engine::Random::InitState(seed);
    engine::RegisterEngineComponents();
    // Named here so the scene's code is linked into this program.
    engine::SceneManager::Register("PlayScene", [] { scene::BuildPlayScene(); });
    if (!engine::SceneManager::LoadScene("PlayScene")) return 2;

    Curve play, wait;
    const PlayTotals t = SoakPlay(frames, every, play);
    const long opened = SoakWait(frames, every, wait);
    std::printf(
        "{\"frames\":%ld,\"runs\":%ld,\"continues\":%ld,\"metres\":%lld,\"dialog_opened_at\":%ld,"
        "\"play\":%s,\"wait\":%s}\n",
        frames, t.runs, t.continues, static_cast<long long>(t.metres), opened, play.Json().c_str(),
        wait.Json().c_str());
    engine::World::Get().Reset();
    std::filesystem::remove_all(dir);
    return opened < 0 ? 1 : 0;
}

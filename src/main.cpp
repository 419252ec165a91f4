// The executable: reads the command line, picks the platform, opens the first scene and runs
// the loop. Headless runs end with one JSON summary line on stdout; everything else this
// program says goes to stderr.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/progress/GameInfoMgr.h"
#include "data/storage/DataSettings.h"
#include "data/storage/KeyCache.h"
#include "engine/app/Application.h"
#include "engine/app/StartupTimes.h"
#include "engine/app/RunSummary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Autopilot.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputScript.h"
#include "engine/loop/EngineComponents.h"
#include "engine/loop/GameLoop.h"
#include "engine/loop/StateHash.h"
#include "engine/platform/Platform.h"
#include "replay/SessionRun.h"
#include "scenes/AssetCheck.h"
#include "scenes/FirstScene.h"
#include "scenes/StateHashSources.h"
#include "services/ads/AdSdk.h"
#include "services/analytics/AnalyticsMgr.h"
#include "session/Session.h"
#include "ui/ads/UIAdView.h"
#include "BuildInfo.h"
// Set by the build when the SDL backend is in the tree (a configure-time check, so the
// build notices the header appearing, which a preprocessor test alone would not).
#ifdef TL_HAVE_SDL_PLATFORM
#include "engine/platform/sdl/SdlPlatform.h"
#endif
#ifdef TL_HAVE_WEB_PLATFORM
#include "engine/platform/web/WebPlatform.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {

constexpr const char* kUsage =
    "usage: turbolanes [options]\n"
    "  --headless             no window, null devices, ticks as fast as possible;\n"
    "                         prints a one-line JSON summary at the end\n"
    "  --frames N             stop after N ticks of 1/60 s (headless default: 600)\n"
    "  --seed S               seed of the game's random source (headless default: 0)\n"
    "  --scene NAME           first scene to open\n"
    "  --data-dir DIR         keep the save file and settings in DIR\n"
    "  --lang L               ko, ja, en or zh instead of the system language\n"
    "  --autopilot            let the bot play\n"
    "  --startup-report       print where the time before the first frame went (stderr)\n"
    "  --log-level LEVEL      error, warning, info (default) or debug: what goes to stderr\n"
    "                         and to turbolanes.log in the data folder\n"
    "  --timedemo             windowed, one tick per displayed frame as fast as the machine\n"
    "                         draws (no vsync); adds fps_median, frame_ms_p50 and frame_ms_p99\n"
    "                         to the summary line (default 3600 frames)\n"
    "  --script FILE          feed scripted input (see engine/input/InputScript.h)\n"
    "  --screenshot FRAME:PATH  save the frame shown at tick FRAME as a PNG (may be repeated)\n"
    "  --analytics-log FILE   append every analytics event to FILE, one JSON line each\n"
    "  --dev-keys             the digit keys 1-4 reach the game (the test screens' shortcuts)\n"
    "  --record FILE          write the session to FILE at the end (see docs/replay.md)\n"
    "  --replay FILE          play a recorded session back (its data folder is a fresh one\n"
    "                         unless --data-dir names an empty one); P, space or a click pauses\n"
    "  --replay-speed X       a windowed replay runs X times as fast (0.25 to 16)\n"
    "  --hash-every N         add a hash of the game state every N ticks (state_hashes) and at\n"
    "                         the end (state_hash) to the summary line\n"
    "  --hash-dump TICK:PATH  write the hash of each object and part of the state at TICK to PATH\n"
    "  --version              print the version and the commit it was built from\n"
    "  --help                 show this and exit\n";

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::string scene;
    std::string dataDir;
    std::string lang;
    bool autopilot = false;
    bool timedemo = false;
    bool startupReport = false;
    bool devKeys = false;
    std::string script;
    std::vector<engine::LoopOptions::Screenshot> screenshots;
    std::string analyticsLog;
    std::string record, replay;
    double replaySpeed = 1.0;
    std::int64_t throwAt = 0;  // test-only
    bool stateChecks = false;  // a recording asked for, or a replay of one
    engine::log::Level logLevel = engine::log::Level::Info;
    std::int64_t hashEvery = 0;
    std::optional<std::pair<std::int64_t, std::string>> hashDump;  // the tick and the file
};

bool ParseUInt(std::string_view s, std::uint64_t& out) {
    if (s.empty() || s.size() > 20) return false;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        if (v > (UINT64_MAX - d) / 10) return false;
        v = v * 10 + d;
    }
    out = v;
    return true;
}

int Usage(const char* problem) {
    std::fprintf(stderr, "turbolanes: %s\n%s", problem, kUsage);
    return 2;
}

// Returns an exit code when the program should stop at once (help, bad flags), else nullopt.
std::optional<int> Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasInline = false;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        auto needValue = [&](std::string_view& out) -> bool {
            if (hasInline) {
                out = value;
                return true;
            }
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        auto noValue = [&]() { return !hasInline; };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version" && noValue()) {
            std::printf("turbolanes %s (commit %s)\n", TL_BUILD_VERSION, TL_BUILD_COMMIT);
            return 0;
        } else if (arg == "--headless" && noValue()) {
            o.headless = true;
        } else if (arg == "--autopilot" && noValue()) {
            o.autopilot = true;
        } else if (arg == "--dev-keys" && noValue()) {
            o.devKeys = true;
        } else if (arg == "--startup-report" && noValue()) {
            o.startupReport = true;
        } else if (arg == "--timedemo" && noValue()) {
            o.timedemo = true;
        } else if (arg == "--frames") {
            std::uint64_t n = 0;
            if (!needValue(v) || !ParseUInt(v, n) || n > INT64_MAX)
                return Usage("--frames needs a whole number");
            o.frames = static_cast<std::int64_t>(n);
        } else if (arg == "--seed") {
            std::uint64_t n = 0;
            if (!needValue(v) || !ParseUInt(v, n)) return Usage("--seed needs a whole number");
            o.seed = n;
        } else if (arg == "--scene") {
            if (!needValue(v) || v.empty()) return Usage("--scene needs a name");
            o.scene = v;
        } else if (arg == "--data-dir") {
            if (!needValue(v) || v.empty()) return Usage("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--lang") {
            if (!needValue(v) || !engine::Application::ParseLanguageCode(v))
                return Usage("--lang takes ko, ja, en or zh");
            o.lang = v;
        } else if (arg == "--script") {
            if (!needValue(v) || v.empty()) return Usage("--script needs a file");
            o.script = v;
        } else if (arg == "--screenshot") {
            const auto colon = needValue(v) ? v.find(':') : std::string_view::npos;
            std::uint64_t f = 0;
            if (colon == std::string_view::npos || !ParseUInt(v.substr(0, colon), f) || f > INT64_MAX ||
                colon + 1 >= v.size())
                return Usage("--screenshot takes FRAME:PATH");
            o.screenshots.push_back({static_cast<std::int64_t>(f), std::string(v.substr(colon + 1))});
        } else if (arg == "--hash-every") {
            std::uint64_t n = 0;
            if (!needValue(v) || !ParseUInt(v, n) || n == 0 || n > INT64_MAX)
                return Usage("--hash-every needs a whole number above 0");
            o.hashEvery = static_cast<std::int64_t>(n);
        } else if (arg == "--hash-dump") {
            const auto colon = needValue(v) ? v.find(':') : std::string_view::npos;
            std::uint64_t t = 0;
            if (colon == std::string_view::npos || !ParseUInt(v.substr(0, colon), t) || t > INT64_MAX ||
                colon + 1 >= v.size())
                return Usage("--hash-dump takes TICK:PATH");
            o.hashDump = {{static_cast<std::int64_t>(t), std::string(v.substr(colon + 1))}};
        } else if (arg == "--log-level") {
            const auto level = needValue(v) ? engine::log::ParseLevel(v) : std::nullopt;
            if (!level) return Usage("--log-level takes error, warning, info or debug");
            o.logLevel = *level;
        } else if (arg == "--record" || arg == "--replay") {
            if (!needValue(v) || v.empty()) return Usage("--record and --replay need a file");
            (arg == "--record" ? o.record : o.replay) = v;
        } else if (arg == "--replay-speed") {
            char* end = nullptr;
            const std::string text = needValue(v) ? std::string(v) : "";
            o.replaySpeed = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(o.replaySpeed >= 0.25 && o.replaySpeed <= 16))
                return Usage("--replay-speed takes a number from 0.25 to 16");
        } else if (arg == "--test-throw-at") {
            std::uint64_t n = 0;
            if (!needValue(v) || !ParseUInt(v, n) || n == 0 || n > INT64_MAX)
                return Usage("--test-throw-at needs a tick");
            o.throwAt = static_cast<std::int64_t>(n);
        } else if (arg == "--analytics-log") {
            if (!needValue(v) || v.empty()) return Usage("--analytics-log needs a file");
            o.analyticsLog = v;
        } else {
            const std::string msg = "unknown option " + std::string(argv[i]);
            return Usage(msg.c_str());
        }
    }
    return std::nullopt;
}

// The log sits beside the save file, so a player's report can carry both.
void OpenLog(engine::log::Level level) {
    engine::log::SetLevel(level);
    std::error_code ec;
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    std::filesystem::create_directories(folder, ec);
    engine::log::OpenFile(folder / engine::log::kFileName);
    engine::log::Debug("turbolanes %s (commit %s) starts", TL_BUILD_VERSION, TL_BUILD_COMMIT);
}

// Null when a window was asked for and cannot be had (the reason is on stderr).
std::unique_ptr<engine::Platform> MakePlatform(bool headless, bool timedemo) {
#ifdef TL_HAVE_WEB_PLATFORM
    // In a page even a headless run keeps the canvas, so --screenshot works; without a page
    // (node) it runs on the null platform. The browser paces its frames itself, so a timedemo
    // there measures the browser's pace.
    (void)timedemo;
    if (auto p = engine::CreateWebPlatform(headless)) return p;
    if (headless) return engine::CreateNullPlatform();
    return nullptr;
#endif
    if (headless) return engine::CreateNullPlatform();
#ifdef TL_HAVE_SDL_PLATFORM
    // A timedemo measures the default window exactly as asked, unthrottled by the display.
    const engine::PlatformConfig config =
        timedemo ? engine::PlatformConfig{.vsync = false} : engine::PlatformConfig{.rememberWindow = true};
    if (auto p = engine::CreateSdlPlatform(config)) return p;
    engine::log::Error("no window could be opened (use --headless to run without one)");
#else
    engine::log::Error("this build has no window support; use --headless");
#endif
    return nullptr;
}

// Ends a run: the reports asked for, the headless summary line, then everything torn down in
// the order it needs.
int Finish(const Options& o, const engine::LoopResult& r, bool summary, std::unique_ptr<engine::Platform>& platform) {
    if (o.startupReport) {
        engine::startup::Add("key_derivation", tldata::keycache::KdfSecondsTotal());
        std::fprintf(stderr, "startup: %s\n", engine::startup::Report().c_str());
    }
    if (o.timedemo) {
        const engine::FrameStats f = engine::SummariseFrames(r.frameSeconds);
        engine::RunSummary::Set("fps_median", f.fpsMedian);
        engine::RunSummary::Set("frame_ms_p50", f.msP50);
        engine::RunSummary::Set("frame_ms_p99", f.msP99);
    }
    replay::SessionRun& session = replay::SessionRun::Get();
    // Registered last, so the hashes close the line: without them it is the plain run's line.
    engine::RunSummary::AddFinisher(&engine::statehash::Recorder::Publish);
    const std::string line = engine::RunSummary::MakeLine(
        static_cast<long long>(r.frames), static_cast<double>(r.frames) / 60.0, engine::SceneManager::activeSceneName());
    if (summary || session.active()) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    session.EndTicks(r.frames);
    engine::World::Get().Reset();
    adsdk::InstallNetwork(nullptr);  // joins the network's thread while everything it calls still exists
    engine::Audio::Close();
    platform.reset();
    return session.End(line);
}

// A replay brings its own seed, language, scene, bot, length and data folder.
bool TakeReplay(Options& o) {
    std::string error;
    auto plan = replay::PrepareReplay(o.replay, o.dataDir, error);
    if (!plan) {
        std::fprintf(stderr, "turbolanes: refused %s: %s\n", o.replay.c_str(), error.c_str());
        return false;
    }
    const replay::Choices& c = plan->choices;
    o.seed = c.seed;
    o.lang.clear();  // the session's own language is set already
    o.scene = c.scene;
    o.autopilot = c.autopilot;
    o.devKeys = c.devKeys;
    o.frames = c.frames;
    o.throwAt = c.throwAtTick;
    o.stateChecks = c.stateChecks;
    o.dataDir = plan->dataDir;
    std::fprintf(stderr, "turbolanes: replaying %s in the data folder %s\n", o.replay.c_str(), o.dataDir.c_str());
    replay::SessionRun::Get().SetReplay(std::move(*plan), o.replaySpeed);
    return true;
}

#ifdef __EMSCRIPTEN__
// What a browser run keeps between its frames, once main has returned.
struct BrowserRun {
    Options options_given;
    std::unique_ptr<engine::Platform> platform;
    std::optional<engine::InputScript> script;
    engine::LoopOptions options;
    std::unique_ptr<engine::LoopRunner> runner;
    // The game's managers, current until the last frame is done.
    std::unique_ptr<Session> session;
    std::unique_ptr<Session::Scope> currentSession;
};

void BrowserFrame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (run->runner->Step()) return;
    emscripten_cancel_main_loop();
    Finish(run->options_given, run->runner->result(), false, run->platform);
    run->currentSession.reset();
    delete run;
}

int RunInBrowser(const Options& given, std::unique_ptr<engine::Platform> platform,
                 std::optional<engine::InputScript> script, const engine::LoopOptions& options,
                 std::unique_ptr<Session> session, std::unique_ptr<Session::Scope> currentSession) {
    auto* run = new BrowserRun{given,   std::move(platform), std::move(script),
                               options, nullptr,             std::move(session),
                               std::move(currentSession)};
    run->options.script = run->script ? &*run->script : nullptr;
    run->runner = std::make_unique<engine::LoopRunner>(*run->platform, run->options);
    emscripten_set_main_loop_arg(&BrowserFrame, run, 0, false);
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    engine::startup::Mark("main");
    Options o;
    if (auto code = Parse(argc, argv, o)) return *code;
    replay::SetBuild(TL_BUILD_VERSION, TL_BUILD_COMMIT);
    if (!o.record.empty()) {
        replay::SessionRun::Get().SetRecordPath(o.record);
        o.stateChecks = true;
    }
    if (o.timedemo && o.headless) return Usage("--timedemo draws in a window; it cannot be headless");

    std::optional<engine::InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = engine::InputScript::LoadFile(o.script, error);
        if (!script) {
            std::fprintf(stderr, "turbolanes: %s\n", error.c_str());
            return 2;
        }
    }
    if (!o.replay.empty() && !TakeReplay(o)) return 2;
    if (!o.dataDir.empty()) engine::Application::SetDataDir(o.dataDir);
    replay::SessionRun::Get().TakeFiles();
    OpenLog(o.logLevel);
    if (!o.lang.empty())
        engine::Application::SetLanguageOverride(engine::Application::ParseLanguageCode(o.lang));
    // Running on the default password would set the player's save aside as damaged.
    if (const auto problem = tldata::DataSettings::FileProblem()) {
        engine::log::Error("the settings file %s cannot be used: %s; mend or remove it",
                           tldata::DataSettings::DefaultFilePath().string().c_str(), problem->c_str());
        return 2;
    }

    if (const auto problem = scene::AssetProblem()) {
        engine::log::Error("%s", problem->c_str());
        return 2;
    }

    // The save's folder and password are fixed here, for the whole run; the scenes and the
    // managers they reach all live in this session.
    auto session = std::make_unique<Session>(Session::SaveBindingFromSettings());
    auto currentSession = std::make_unique<Session::Scope>(*session);

    // The save key takes a deliberately slow derivation: a worker does it while the window,
    // the GL context and the fonts come up; whatever reads the record first waits for it.
    GameInfoMgr::Instance()->BeginLoad();
    struct JoinWorkers {
        bool atReturn = true;
        ~JoinWorkers() {
            if (atReturn) tldata::keycache::FinishDerivations();
        }
    } joinWorkers;

    const bool headless = o.headless;
    std::unique_ptr<engine::Platform> platform = MakePlatform(headless, o.timedemo);
    if (!platform) return 1;
    const bool summary = headless || o.timedemo;
    // Headless keeps the silent device, which measures clips on the game's clock.
    if (!headless) engine::Audio::Open(engine::Audio::Backend::Sdl);
    if (!o.frames && headless) o.frames = 600;
    if (!o.frames && o.timedemo && !(script && script->quitFrame())) o.frames = 3600;
    // Headless runs are reproducible unless asked otherwise; windowed play gets a fresh road.
    const std::uint64_t seed = o.seed     ? *o.seed
                               : headless ? 0
                                          : static_cast<std::uint64_t>(std::time(nullptr));
    engine::Random::InitState(seed);
    replay::SessionRun::Get().Begin({.seed = seed,
                                     .scene = o.scene,
                                     .autopilot = o.autopilot,
                                     .devKeys = o.devKeys,
                                     .frames = o.frames,
                                     .throwAtTick = o.throwAt,
                                     .stateChecks = o.stateChecks});
    // The advert network draws from its own seeded source, so adverts never shift the road.
    UIAdView::InstallAdverts(seed);
    if (!o.analyticsLog.empty())
        AnalyticsMgr::AttachClient(std::make_shared<JsonLinesAnalyticsClient>(o.analyticsLog));

    engine::Application::SetPauseHandler([](bool paused) {
        if (replay::SessionRun::Get().PauseNotice(paused)) engine::World::Get().BroadcastApplicationPause(paused);
    });
    engine::Autopilot::SetEnabled(o.autopilot);
    engine::InputBindings::SetDeveloperKeys(o.devKeys);
    engine::RegisterEngineComponents();
    scene::AddStateHashSources();
    // A recording's checks then hold the same hash as --hash-every, so its replay is caught
    // within a check of where it parted, and a dump there names the object. Other runs keep
    // the cheap checks for the replay a crash leaves.
    if (o.stateChecks) replay::SetFingerprint(&engine::statehash::Hash);
    if (o.hashEvery > 0) engine::statehash::Recorder::HashEvery(o.hashEvery);
    if (o.hashDump) engine::statehash::Recorder::DumpAt(o.hashDump->first, o.hashDump->second);

    scene::RecordScenesInSummary();
    std::string scene = o.scene;
    if (scene.empty()) scene = engine::SceneManager::firstScene();
    if (scene.empty()) scene = "Demo";
    const bool loaded = engine::SceneManager::LoadScene(scene);
    engine::startup::Mark("scene_built");
    if (!loaded) {
        // The advert view already lives; the world must let go of it while it still can.
        engine::World::Get().Reset();
        adsdk::InstallNetwork(nullptr);
        return 2;
    }

    engine::LoopOptions lo;
    lo.maxFrames = o.frames.value_or(-1);
    lo.script = script ? &*script : nullptr;
    lo.autopilot = o.autopilot;
    lo.screenshots = o.screenshots;
    lo.timedemo = o.timedemo;
    replay::SessionRun::Get().Install(lo);
#ifdef __EMSCRIPTEN__
    // A page must never block: the browser calls the loop once per displayed frame instead,
    // and the game goes on after main returns, so the key's worker is not waited for here.
    if (!headless) {
        joinWorkers.atReturn = false;
        return RunInBrowser(o, std::move(platform), std::move(script), lo, std::move(session),
                            std::move(currentSession));
    }
#endif
    const engine::LoopResult r = engine::RunGameLoop(*platform, lo);
    return Finish(o, r, summary, platform);
}

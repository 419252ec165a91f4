#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/GameLoop.h"
#include "replay/SessionRun.h"

namespace {

// A window that lost its focus between two ticks: the recording fingerprinted the state after
// the game had heard of it, so the replay must tell the game before it fingerprints.
struct FocusWatcher : engine::Behaviour {
    static inline int pauses = 0;
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
};

constexpr const char* kFocusLostAtACheck =
    "turbolanes-session 1\n"
    "set seed 1\n"
    "input\n"
    "60 0 0 0 0 0\n"
    "pause 1\n"
    "check 60 1\n"  // one focus loss heard by then
    "1 0 0 0 0 0\n"
    "end 61\n";

TEST(SessionRun, AFocusChangeIsReplayedBeforeTheCheckThatFollowedIt) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tl_session_run_test";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Application::SetDataDir(data.string());
    engine::World::Get().Reset();
    engine::GameObject::Create("watcher")->AddComponent<FocusWatcher>();
    replay::SetFingerprint([] { return static_cast<std::uint64_t>(FocusWatcher::pauses); });

    std::string error;
    auto session = engine::SessionFile::Parse(kFocusLostAtACheck, error);
    ASSERT_TRUE(session) << error;
    replay::ReplayPlan plan;
    plan.session = std::move(*session);
    plan.dataDir = data.string();
    replay::SessionRun& run = replay::SessionRun::Get();
    run.SetReplay(std::move(plan), 1.0);
    engine::LoopOptions options;
    run.Install(options);
    for (std::int64_t frame = 1; frame <= 61; ++frame) {
        engine::InputCommand cmd;
        options.tickInput(frame, cmd);
    }
    run.EndTicks(61);
    EXPECT_EQ(FocusWatcher::pauses, 1);
    EXPECT_EQ(run.End(""), 0) << "the check after the focus loss must match";

    replay::SetFingerprint(nullptr);
    engine::World::Get().Reset();
    std::filesystem::remove_all(data);
}

}  // namespace

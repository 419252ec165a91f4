#include "CoreFixture.h"
#include "engine/loop/GameLoop.h"
#include "engine/app/RunSummary.h"
#include "engine/input/Autopilot.h"
#include "engine/input/InputScript.h"

using namespace engine;

namespace {
// A parse failure is reported but does not stop the test: an empty script is returned, so the
// caller has something valid to go on with.
InputScript MustParse(std::string_view text) {
    std::string err;
    auto s = InputScript::Parse(text, err);
    EXPECT_TRUE(s.has_value()) << err;
    return s ? *s : *InputScript::Parse("", err);
}

// Records what Input said during each Update.
class InputProbe : public Behaviour {
  public:
    std::vector<std::string> seen;
    void Update() override {
        std::string s = std::to_string(Time::frameCount()) + ":";
        if (Input::GetKeyDown(Key::Left)) s += " leftDown";
        if (Input::GetKey(Key::Left)) s += " leftHeld";
        if (Input::GetBackKeyDown()) s += " back";
        if (Input::pointerPressed()) s += " tap@" + std::to_string(static_cast<int>(Input::pointer().x));
        if (Input::pointerReleased()) s += " up";
        seen.push_back(s);
    }
};
}  // namespace

TEST(InputScriptTest, EventsBecomePerTickCommands) {
    InputScript s = MustParse(
        "# lane changes\n"
        "2 press left\n"
        "4 down left\n"
        "6 up left   # released on 6\n"
        "3 tap 100 200\n"
        "7 press escape\n");
    std::vector<InputCommand> cmds;
    // Ticks count from 1, so cmds[i] holds tick i + 1. Each tick starts from a blank command,
    // which means a held key has to be remembered by the script between calls of Apply.
    for (int f = 1; f <= 7; ++f) {
        InputCommand c;
        s.Apply(f, c);
        cmds.push_back(c);
    }
    const auto left = InputCommand::Bit(Key::Left);
    EXPECT_EQ(cmds[0], InputCommand{});
    EXPECT_EQ(cmds[1].keysPressed, left);
    EXPECT_EQ(cmds[1].keysDown, left);
    EXPECT_EQ(cmds[2].keysDown, 0u);  // a press is one tick long
    EXPECT_TRUE(cmds[2].pointerPressed && cmds[2].pointerDown);
    EXPECT_EQ(cmds[2].pointerX, 100.0f);
    // A tap spans two ticks: pressed and down on tick 3, released on tick 4.
    EXPECT_TRUE(cmds[3].pointerReleased && !cmds[3].pointerDown);
    EXPECT_EQ(cmds[3].keysPressed, left);
    // A held key counts as pressed on its first tick, 4, and only as down on tick 5. The up event
    // clears it on tick 6 itself.
    EXPECT_EQ(cmds[4].keysPressed, 0u);
    EXPECT_EQ(cmds[4].keysDown, left);
    EXPECT_EQ(cmds[5].keysDown, 0u);
    EXPECT_EQ(cmds[6].keysPressed, InputCommand::Bit(Key::Escape));
}

TEST(InputScriptTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    const char* bad[] = {"x press left", "0 press left", "5 press nokey", "5 tap 1", "5 jump", "5", "5 up"};
    for (const char* text : bad) {
        std::string err;
        const std::string script = std::string("1 press left\n") + text + "\n";
        EXPECT_FALSE(InputScript::Parse(script, err).has_value()) << text;
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(err.rfind("line 2:", 0), 0u) << err;
    }
    std::string err;
    EXPECT_FALSE(InputScript::LoadFile("/nonexistent/script.txt", err).has_value());
}

TEST_F(CoreTest, HeadlessLoopFeedsScriptAndAutopilotThroughInput) {
    auto* probe = GameObject::Create("p")->AddComponent<InputProbe>();
    InputScript s = MustParse("2 press left\n3 tap 50 60\n5 quit\n");
    Autopilot::Set([](InputCommand& c) {
        // The autopilot runs before the tick counter advances: while the input for tick 4 is being
        // built, frameCount() is still 3.
        if (Time::frameCount() + 1 == 4) c.Press(Key::Back);
    });
    Autopilot::SetEnabled(true);
    NullPlatform platform;
    LoopOptions o;
    // Only a backstop: the script's quit ends the run on tick 5, and that tick still runs and is
    // counted.
    o.maxFrames = 100;
    o.script = &s;
    o.autopilot = true;
    const LoopResult r = RunGameLoop(platform, o);
    Autopilot::Set({});
    Autopilot::SetEnabled(false);
    EXPECT_EQ(r.frames, 5);
    EXPECT_EQ(probe->seen,
              (std::vector<std::string>{"1:", "2: leftDown leftHeld", "3: tap@50", "4: back up", "5:"}));
}

// Feeds one accumulator through a series of display times, so each row depends on the remainder
// left by the row before. Half a tick from the first 1/120 gives 0 and the second completes it. A
// stall of 0.2 s is worth 12 ticks but runs 4, and the next row shows that the other 8 are gone.
TEST(GameLoopTest, WindowedPacingRunsWholeTicksAndDropsTheExcess) {
    LoopOptions o;  // at most 4 ticks per displayed frame, 0.25 s clamp
    struct Step {
        double realDelta;
        int ticks;
    };
    const Step steps[] = {
        {1.0 / 60, 1}, {1.0 / 120, 0}, {1.0 / 120, 1},  // 120 Hz display: every other frame
        {1.0 / 30, 2},                                  // 30 Hz: two ticks
        {0.2, 4},                                       // a stall: capped, backlog dropped
        {1.0 / 60, 1},                                  // and back to normal at once
        {5.0, 4},                                       // a huge stall is clamped too
    };
    double acc = 0.0;
    for (const Step& s : steps) EXPECT_EQ(TicksForFrame(acc, s.realDelta, o), s.ticks) << s.realDelta;
}

TEST(RunSummaryTest, LoopFieldsComeFirstAndCannotBeOverwritten) {
    RunSummary::Clear();
    RunSummary::Set("distance", 1234);
    RunSummary::Set("frames", 1);  // ignored
    // The finisher runs when the line is made, which is why its field comes last although distance
    // is set again after it was added.
    RunSummary::AddFinisher([] { RunSummary::Set("dead", true); });
    // Setting a key again replaces its value and keeps its place in the line.
    RunSummary::Set("distance", 1300);
    EXPECT_EQ(RunSummary::MakeLine(600, 10.0, "PlayScene"),
              R"({"frames":600,"sim_seconds":10.0,"scene":"PlayScene","distance":1300,"dead":true})");
    RunSummary::Clear();
}

namespace {
// A windowed platform on a hand-driven clock: every loop pass advances it by `step`, and a
// key press arrives on one chosen pass (pump) only.
class FakeWindow : public Platform {
  public:
    double step = 1.0 / 60.0;
    int pressOnPump = -1;
    bool isHeadless() const override { return false; }
    void PumpEvents(InputCommand& cmd) override {
        if (m_pumps++ == pressOnPump) cmd.Press(Key::Space);
    }
    double NowSeconds() override {
        const double now = m_clock;
        m_clock += step;
        return now;
    }
    void RenderFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    bool windowClosed() const override { return m_pumps > 1000; }
    int pumps() const { return m_pumps; }

  private:
    int m_pumps = 0;
    double m_clock = 0.0;
};

class SpaceCounter : public Behaviour {
  public:
    int downs = 0;
    void Update() override { downs += Input::GetKeyDown(Key::Space) ? 1 : 0; }
};
}  // namespace

TEST_F(CoreTest, WindowedLoopDeliversEachPressToExactlyOneTick) {
    struct Case {
        const char* what;
        double frameSeconds;
    };
    const Case cases[] = {
        {"slow display: 3 ticks per shown frame, the press must not repeat", 0.05},
        {"fast display: most shown frames run no tick, the press must wait", 1.0 / 240.0},
    };
    for (const Case& c : cases) {
        // Removes the previous case's counter, so that each case starts with an empty world.
        World::Get().Reset();
        auto* counter = GameObject::Create("c")->AddComponent<SpaceCounter>();
        FakeWindow w;
        w.step = c.frameSeconds;
        w.pressOnPump = 1;  // the fast display runs no tick on this pass
        LoopOptions o;
        o.maxFrames = 10;
        const LoopResult r = RunGameLoop(w, o);
        // The limit counts ticks, not shown frames. At 3 ticks per shown frame, 10 is no multiple,
        // so the last pass has to stop early.
        EXPECT_EQ(r.frames, 10) << c.what;
        EXPECT_EQ(counter->downs, 1) << c.what;
    }
}

TEST_F(CoreTest, PaceHoldsAndSpeedsTheTicksAndTheLastWordOnTheCommandIsTheHook) {
    World::Get().Reset();
    auto* counter = GameObject::Create("c")->AddComponent<SpaceCounter>();
    FakeWindow w;
    w.pressOnPump = 3;  // held: this press reaches no tick, and the hook overrides it anyway
    LoopOptions o;
    o.maxFrames = 40;
    int paced = 0;
    o.pace = [&paced](const InputCommand&) { return paced++ < 10 ? 0.0 : 2.0; };
    o.tickInput = [](std::int64_t frame, InputCommand& cmd) {
        cmd = {};
        if (frame % 10 == 0) cmd.Press(Key::Space);
    };
    const LoopResult r = RunGameLoop(w, o);
    EXPECT_EQ(r.frames, 40);
    EXPECT_EQ(w.pumps(), 10 + 20);  // ten held frames, then two ticks per displayed frame
    EXPECT_EQ(counter->downs, 4);
}

/*
 * Tests the rules of a run on RunState itself, mostly without a screen. A recording view stands in
 * for the screen and turns each callback into a word, so a test can compare the whole sequence a
 * run sends out; other tests use no view at all and read the state directly. The last test goes
 * through the real play screen, to check that its dialogs reach the run.
 */
#include <functional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "game/RunState.h"

namespace {

// Writes down what the run tells its screen, one word per call.
class LogView : public RunState::View {
  public:
    // Kept in call order and compared whole, so a missing, extra or misplaced callback fails the
    // case.
    std::vector<std::string> log;
    void OnTurboStart() override { log.push_back("start"); }
    void OnTurboRenew() override { log.push_back("renew"); }
    void OnTurboEnd() override { log.push_back("end"); }
    // std::to_string writes six decimals, so 0.125 becomes "0.125000" and the first five
    // characters give "0.125".
    void OnGauge(float fill) override { log.push_back("gauge " + std::to_string(fill).substr(0, 5)); }
    void OnMissiles() override { log.push_back("missiles"); }
    void OnKeyInverse(bool on) override { log.push_back(on ? "inverse on" : "inverse off"); }
    void OnDeath() override { log.push_back("death"); }
    void OnScoreAlarm(std::int64_t score) override { log.push_back("alarm " + std::to_string(score)); }
    // Only debuff has its own word; the other faces all log as "face".
    void OnFace(RunState::eFACE face) override { log.push_back(face == RunState::eFACE::debuff ? "sad" : "face"); }
};

using Log = std::vector<std::string>;

TEST(RunState, TellsItsViewOnlyWhatChanged) {
    struct Case {
        const char* name;
        std::function<void(RunState&)> act;
        Log heard;
    };
    const auto kills = [](RunState& r, int n) {
        for (int i = 0; i < n; ++i) r.AddTurbo(1, false);
    };
    const Case cases[] = {
        {"a kill fills an eighth", [&](RunState& r) { kills(r, 1); }, {"gauge 0.125"}},
        {"the ninth kill starts, gauge emptied",
         [&](RunState& r) {
             // The eighth kill fills the gauge to 1.000 without starting. The ninth logs no fuller
             // gauge, only the start and then the emptied gauge.
             kills(r, 8);
             r.AddTurbo(1, false);
         },
         {"gauge 0.125", "gauge 0.250", "gauge 0.375", "gauge 0.500", "gauge 0.625", "gauge 0.750",
          "gauge 0.875", "gauge 1.000", "start", "gauge 0.000"}},
        {"kills during a turbo are not heard",
         [&](RunState& r) {
             r.AddTurbo(9, true);
             kills(r, 3);
         },
         {"start", "gauge 0.000"}},
        {"an item during a turbo renews without a start",
         [&](RunState& r) {
             // The renewal sends OnTurboRenew alone, with no second start and no gauge.
             r.AddTurbo(9, true);
             r.AddTurbo(9, true);
         },
         {"start", "gauge 0.000", "renew"}},
        {"the timer runs out once",
         [&](RunState& r) {
             // During a turbo the gauge shows the share of time left. Without a car it lasts 5 s:
             // 2.5 s leave 0.500, the next 2.5 s end it, and the third call finds no turbo and
             // stays silent.
             r.AddTurbo(9, true);
             r.UpdateTurboTime(2.5f);
             r.UpdateTurboTime(2.5f);
             r.UpdateTurboTime(1.0f);
         },
         {"start", "gauge 0.000", "gauge 0.500", "end", "gauge 0.000"}},
        {"a fourth missile is heard but not kept, an empty stock fires nothing",
         [&](RunState& r) {
             // Four adds log four times though only three are kept; four shots log three times, as
             // the last has nothing to fire. That makes seven entries.
             for (int i = 0; i < 4; ++i) r.AddMissile();
             for (int i = 0; i < 4; ++i) r.FireMissile();
         },
         {"missiles", "missiles", "missiles", "missiles", "missiles", "missiles", "missiles"}},
        {"alarm once past both the best score and the threshold",
         [&](RunState& r) {
             // 150 is past the first threshold of 100 but below the best score of 300, so nothing
             // is heard. At 300, equal to the best, the first call passes 100 and the second 200;
             // the threshold is then 400 and the third call is silent.
             r.score = 150;
             r.UpdateScoreAlarm(300);
             r.score = 300;
             r.UpdateScoreAlarm(300);
             r.UpdateScoreAlarm(300);
             r.UpdateScoreAlarm(300);
         },
         {"alarm 300", "alarm 300"}},
        {"buff flags and faces", [&](RunState& r) {
             r.OpenKeyInverse();
             r.SetFace(RunState::eFACE::debuff);
             r.CloseKeyInverse();
         },
         {"inverse on", "sad", "inverse off"}},
        {"death", [&](RunState& r) { r.SetDeath(); }, {"death"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run and log for every case, so no count or threshold carries over.
        RunState run;
        LogView view;
        run.SetView(&view);
        c.act(run);
        EXPECT_EQ(view.log, c.heard);
    }
}

TEST(RunState, KeepsItsRulesWithoutAScreen) {
    RunState run;
    for (int i = 0; i < 4; ++i) run.AddMissile();
    EXPECT_EQ(run.missileCount(), RunState::kMaxMissiles);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(run.FireMissile());
    EXPECT_FALSE(run.FireMissile()) << "an empty stock stays at zero";
    EXPECT_EQ(run.missileCount(), 0);
    // 12 is more than the nine needed; the surplus is dropped rather than saved for the next
    // turbo.
    run.AddTurbo(12, true);
    EXPECT_TRUE(run.isTurbo());
    EXPECT_EQ(run.turboCount(), 0);
    EXPECT_FLOAT_EQ(run.GetGoldUp_speed(), 36.0f) << "no car: a car standing still";
}

TEST(RunState, PausesOnACoveringDialogOrDeath) {
    struct Case {
        bool dialog, dead, paused;
    };
    // All four combinations: either cause alone pauses the run, while isDialogOpen follows the
    // dialog only.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                         Case{true, true, true}}) {
        RunState run;
        run.SetDialogOpen(c.dialog);
        if (c.dead) run.SetDeath();
        EXPECT_EQ(run.IsPause(), c.paused) << c.dialog << c.dead;
        EXPECT_EQ(run.isDialogOpen(), c.dialog) << "death alone does not cover the road";
    }
}

TEST(RunState, ACopyKeepsTheRunButNotTheScreen) {
    RunState run;
    LogView view;
    run.SetView(&view);
    run.AddMissile();
    // The copy starts with the one missile already held, so its own add makes two, but it has no
    // view: the log keeps its single entry.
    RunState copy(run);
    copy.AddMissile();
    EXPECT_EQ(copy.missileCount(), 2);
    EXPECT_EQ(view.log, Log{"missiles"}) << "the copy's change reached the original's screen";
}

// The road must stop and go in the very call that opens or closes a dialog, whichever
// button does it, not a frame later.
TEST_F(PlayTest, RunHearsDialogsOpenAndCloseAtOnce) {
    Build();
    Tick();
    // Were the run already paused here, the checks after opening a dialog would prove nothing.
    ASSERT_FALSE(dlg().run().IsPause());
    // No Tick stands between a dialog call and its check, so a run that learned of it only in the
    // next frame would fail.
    dlg().OnClick_Pause();
    EXPECT_TRUE(dlg().run().isDialogOpen());
    dlg().pauseDlg->Close();  // the dialog's own play button
    EXPECT_FALSE(dlg().run().isDialogOpen());
    dlg().tutorial->Open();
    EXPECT_TRUE(dlg().run().IsPause());
    dlg().tutorial->Close();
    EXPECT_FALSE(dlg().run().IsPause());
}

}  // namespace

// Back from a pause: the road waits through a 3-2-1 that no play key cuts short, the pause keys
// bring the pause back, and a muted game says so on the HUD.
#include <algorithm>
#include <functional>
#include <string>

#include "game/PlayFixture.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "framework/SoundMgr.h"
#include "ui/play/UIResumeCount.h"

using engine::Key;

namespace {

class ResumeCountTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Build();
        Tick();
        dlg().AddMissile();
        Press(Key::Escape);
        ASSERT_TRUE(dlg().pauseDlg->isOpen());
    }
    void TearDown() override {
        AccessSettings::Apply(AccessSettings{});
        PlayTest::TearDown();
    }
    UIResumeCount& count() { return *dlg().resumeCount; }
    float carZ() { return car().transform()->position().z; }
};

TEST_F(ResumeCountTest, EveryWayOfResumingCountsThreeSecondsWithTheRoadAndPlayKeysHeld) {
    // Escape and the pause key close the dialog from anywhere; Enter presses its focused Resume.
    for (Key resume : {Key::Escape, Key::P, Key::Enter}) {
        SCOPED_TRACE(engine::KeyName(resume));
        if (!dlg().pauseDlg->isOpen()) Press(Key::Escape);
        Press(resume);
        ASSERT_FALSE(dlg().pauseDlg->isOpen());
        ASSERT_TRUE(count().isOpen());
        EXPECT_TRUE(dlg().IsPause());
        EXPECT_TRUE(dlg().run().isDialogOpen()) << "the road must be held";
        const float z = carZ();
        const int lane = car().getIndex();
        const std::int64_t score = dlg().score;
        std::string digits;
        for (int frame = 0; frame < 3 * 60 - 2; ++frame) {
            // Steering and fire during the count do nothing, now or later.
            if (frame == 30) Press(Key::Left);
            else if (frame == 70) Press(Key::Space);
            else if (frame == 100) Press(Key::Right);
            else Tick();
            const std::string shown = count().digit->text();
            if (digits.empty() || digits.back() != shown.back()) digits += shown;
        }
        EXPECT_EQ(digits, "321");
        EXPECT_TRUE(count().isOpen());
        EXPECT_EQ(carZ(), z);
        EXPECT_EQ(dlg().score, score);
        Tick(4);
        EXPECT_FALSE(count().isOpen());
        EXPECT_FALSE(dlg().IsPause());
        Tick(10);
        EXPECT_GT(carZ(), z) << "the run goes on by itself";
        EXPECT_EQ(car().getIndex(), lane);
        EXPECT_EQ(dlg().missileCount(), 1);
    }
}

TEST_F(ResumeCountTest, PauseKeysDuringTheCountBringThePauseBackAndResumingCountsAfresh) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"escape", [this] { Press(Key::Escape); }},
        {"pause key", [this] { Press(Key::P); }},
        {"pause button", [this] { dlg().OnClick_Pause(); }},
        {"backgrounded", [this] { dlg().OnApplicationPause(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(Key::Escape);  // resume
        ASSERT_TRUE(count().isOpen());
        Tick(80);
        ASSERT_EQ(count().shownDigit(), 2);
        c.act();
        EXPECT_TRUE(dlg().pauseDlg->isOpen());
        EXPECT_FALSE(count().isOpen());
        Tick(4 * 60);
        EXPECT_TRUE(dlg().pauseDlg->isOpen()) << "the pause waits for the player";
    }
    Press(Key::Escape);
    EXPECT_EQ(count().shownDigit(), 3);
}

// Nothing kills a car on a held road, but a death told by code must still reach the result.
TEST_F(ResumeCountTest, ADeathDuringTheCountEndsItAndReachesTheResult) {
    Press(Key::Escape);
    ASSERT_TRUE(count().isOpen());
    dlg().SetDeath();
    EXPECT_FALSE(count().isOpen());
    Tick(3 * 60);
    EXPECT_TRUE(dlg().resultDlg->isOpen());
}

TEST_F(ResumeCountTest, DigitsPopInUnlessMotionIsReduced) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        AccessSettings s;
        s.reducedMotion = reduced;
        AccessSettings::Apply(s);
        if (!dlg().pauseDlg->isOpen()) Press(Key::Escape);
        Press(Key::Escape);
        ASSERT_TRUE(count().isOpen());
        float largest = 0.0f, faintest = 1.0f;
        for (int frame = 0; frame < 3 * 60 - 2; ++frame) {
            Tick();
            largest = std::max(largest, count().digit->transform()->localScale().x);
            faintest = std::min(faintest, count().digit->color().a);
        }
        if (reduced) {
            EXPECT_FLOAT_EQ(largest, 1.0f);
            EXPECT_FLOAT_EQ(faintest, 1.0f);
        } else {
            EXPECT_GT(largest, 1.2f);
            EXPECT_LT(faintest, 0.5f);
        }
        Tick(10);
    }
}

TEST_F(PlayTest, MuteMarkShowsExactlyWhileMuted) {
    Build();
    Tick();
    engine::Transform* mark = dlg().transform()->Find("muteMark/mark");
    ASSERT_NE(mark, nullptr);
    SoundMgr& sound = *SoundMgr::Instance();
    ASSERT_FALSE(sound.isMuted());
    EXPECT_FALSE(mark->gameObject()->activeSelf());
    Press(Key::M);
    Tick();
    EXPECT_TRUE(sound.isMuted());
    EXPECT_TRUE(mark->gameObject()->activeSelf());
    Press(Key::M);
    Tick();
    EXPECT_FALSE(mark->gameObject()->activeSelf());
    // Music alone off is not silence: no mark.
    sound.SetVolume_bgm(0.0f, false);
    Tick();
    EXPECT_FALSE(mark->gameObject()->activeSelf());
    sound.SetVolume_effect(0.0f, false);
    Tick();
    EXPECT_TRUE(mark->gameObject()->activeSelf()) << "both turned down reads as muted too";
    sound.SetVolume_bgm(1.0f, false);
    sound.SetVolume_effect(1.0f, false);
}

}  // namespace

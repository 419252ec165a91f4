// Keyboard and pad play of the play scene's dialogs: on each the arrows reach every live button
// from the one it opens on, and the opposite arrow comes straight back.
#include <string>

#include "FocusWalk.h"
#include "game/ResultFixture.h"
#include "engine/ui/FocusScope.h"
#include "framework/AccessSettings.h"
#include "ui/play/UIDialog.h"

namespace {

using engine::Key;

class DialogFocusTest : public ResultTest {
protected:
    static engine::FocusScope& ScopeOf(const engine::Behaviour& dialog) {
        return *dialog.GetComponent<engine::FocusScope>();
    }
    void TearDown() override {
        AccessSettings::Apply(AccessSettings{});
        ResultTest::TearDown();
    }
    // Large text stacks the dialogs' buttons in a column: the walk must hold in both layouts.
    static void TextScale(float scale) {
        AccessSettings s;
        s.textScale = scale;
        AccessSettings::Apply(s);
    }
    // With a main menu to go back to, every button of the dialogs is live.
    void WithMenu() {
        engine::SceneManager::Register(GameBaseMgr::kMainScene, [] {});
        Tick();
    }
    FocusWalk walk;
};

TEST_F(DialogFocusTest, PauseAndTutorialReachEveryButtonAndComeBack) {
    for (float scale : {1.0f, 2.0f}) {
        engine::World::Get().Reset();
        TextScale(scale);
        engine::Preferences::SetInt(UITutorialDlg::kPrefKey, 0);
        Build();
        Tick();
        UITutorialDlg& tutorial = *dlg().tutorial;
        ASSERT_TRUE(tutorial.isOpen());
        EXPECT_TRUE(walk.Sound(ScopeOf(tutorial))) << "tutorial at " << scale;
        tutorial.Close();

        WithMenu();
        Press(Key::Escape);
        UIPauseDlg& pause = *dlg().pauseDlg;
        ASSERT_TRUE(pause.isOpen());
        Tick(40);
        EXPECT_TRUE(walk.Sound(ScopeOf(pause))) << "pause at " << scale;
        EXPECT_EQ(walk.reached.size(), 2u);
    }
}

// The result dialog with the continue affordable or not: the walk starts where the dialog puts
// the focus and still reaches every live button.
TEST_F(DialogFocusTest, ResultReachesEveryButtonWhicheverItOpensOn) {
    for (float scale : {1.0f, 2.0f}) {
        for (std::int64_t wallet : {1'000, 0}) {
            engine::World::Get().Reset();
            TextScale(scale);
            Start(wallet);
            WithMenu();
            Die();
            Tick(40);
            EXPECT_TRUE(walk.Sound(ScopeOf(result()))) << "wallet " << wallet << " at " << scale;
            EXPECT_GE(walk.reached.size(), 3u) << "wallet " << wallet << " at " << scale;
        }
    }
}

}  // namespace

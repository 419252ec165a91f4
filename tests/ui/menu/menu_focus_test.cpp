// Keyboard and pad play of the main scene: on every screen the arrows reach every button and
// the opposite arrow comes back; the main menu and the accessibility page step row by row; a
// dialog closed hands the focus back to the button that opened it.
#include <string>
#include <vector>

#include "FocusWalk.h"
#include "ui/menu/UISaveFileDlg.h"
#include "ui/menu/UIConfirmDlg.h"
#include "MenuFixture.h"
#include "engine/ui/FocusScope.h"
#include "framework/AccessSettings.h"
#include "services/cloud/CloudMgr.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UIConfirmDlg.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/menu/UIShopDlg.h"

namespace {

using engine::Key;

class MenuFocusTest : public MenuTest {
protected:
    engine::FocusScope& menuScope() { return *menu().menuScope.get(); }
    static engine::FocusScope& ScopeOf(const engine::Behaviour& dialog) {
        return *dialog.GetComponent<engine::FocusScope>();
    }
    engine::Selectable* Focused() { return engine::FocusScope::Top()->focused(); }
    // Focuses `b` on the top screen and presses Enter on it, as a player would.
    void PressOn(engine::Selectable* b) {
        ASSERT_TRUE(engine::FocusScope::Top()->Focus(b)) << FocusWalk::Name(b);
        Press(Key::Enter);
        Tick();
    }
    void TearDown() override {
        AccessSettings::Apply(AccessSettings{});
        MenuTest::TearDown();
    }
    // Large text may lay a screen out anew: the walk must hold at both ends of the range.
    static void TextScale(float scale) {
        AccessSettings s;
        s.textScale = scale;
        AccessSettings::Apply(s);
    }
    FocusWalk walk;
};

TEST_F(MenuFocusTest, EveryScreenReachesEveryButtonAndEachArrowComesBack) {
    for (float scale : {1.0f, 2.0f}) {
        engine::World::Get().Reset();
        TextScale(scale);
        const std::string at = " at text size " + std::to_string(scale);
        Build();
        EXPECT_TRUE(walk.Sound(menuScope())) << "main menu" << at;

        struct Screen {
            const char* name;
            UIDialog* dialog;
        };
        UIMainDlg& m = menu();
        const Screen dialogs[] = {{"options", m.optionDlg.get()},   {"credits", m.creditDlg.get()},
                                  {"exit", m.exitDlg.get()},        {"accessibility", m.accessDlg.get()},
                                  {"ranking", m.rankDlg.get()},     {"achievements", m.achievementDlg.get()},
                                  {"reset keys", m.accessDlg->resetConfirm.get()},
                                  {"save file", m.saveFileDlg.get()},
                                  {"import question", m.saveFileDlg->importQuestion.get()}};
        for (const Screen& s : dialogs) {
            s.dialog->Open();
            Tick();
            ASSERT_EQ(engine::FocusScope::Top(), &ScopeOf(*s.dialog)) << s.name << at;
            EXPECT_TRUE(walk.Sound(ScopeOf(*s.dialog))) << s.name << at;
            s.dialog->Close();
            Tick();
        }
        // Left and right slide a shop's strip, so up and down alone must reach its buttons, with
        // the item on show bought or not.
        for (UIShopDlg* shop : {m.shopDlg.get(), m.userDlg.get()}) {
            for (std::int64_t gold : {0, 1'000'000}) {
                record().SetGold(gold);
                shop->Open();
                Tick(40);
                EXPECT_TRUE(walk.Sound(*shop->focus.get(), {FocusWalk::kUp, FocusWalk::kDown})) << shop->gameObject()->name() << at;
                Press(Key::Right);
                Tick(40);
                EXPECT_TRUE(walk.Sound(*shop->focus.get(), {FocusWalk::kUp, FocusWalk::kDown}))
                    << shop->gameObject()->name() << " next item" << at;
                shop->Close();
                Tick();
            }
        }
    }
}

// The menu is a grid: Start over the two shops, over the two boards, over the advert. Each
// arrow steps one row or one column, never past one.
TEST_F(MenuFocusTest, MainMenuStepsRowByRow) {
    Build();
    UIMainDlg& m = menu();
    ASSERT_EQ(Focused(), m.btnStart.get());
    Press(Key::Down);
    EXPECT_EQ(Focused(), m.btnShop.get()) << "the shops' row, left first";
    Press(Key::Right);
    EXPECT_EQ(Focused(), m.btnUser.get());
    Press(Key::Down);
    EXPECT_EQ(Focused(), m.btnAchievement.get()) << "straight down the right column";
    Press(Key::Left);
    EXPECT_EQ(Focused(), m.btnRank.get());
    Press(Key::Down);
    EXPECT_EQ(Focused(), m.btnAds.get());
    Press(Key::Left);
    EXPECT_EQ(Focused(), m.btnAds.get()) << "nothing beside the advert";
    Press(Key::Up);
    EXPECT_EQ(Focused(), m.btnRank.get()) << "back the way it came";
    Press(Key::Up);
    EXPECT_EQ(Focused(), m.btnShop.get());
    Press(Key::Up);
    EXPECT_EQ(Focused(), m.btnStart.get());
    Press(Key::Right);
    EXPECT_EQ(Focused(), m.btnStart.get()) << "the shops are below Start, not beside it";
    Press(Key::Up);
    EXPECT_EQ(Focused(), m.btnCredit.get());
    Press(Key::Down);
    EXPECT_EQ(Focused(), m.btnStart.get());

    // Down from the right shop and up again lands on the right shop, though the geometry
    // from Start alone would pick the left one.
    m.menuScope->Focus(m.btnUser.get());
    Press(Key::Up);
    EXPECT_EQ(Focused(), m.btnStart.get());
    Press(Key::Down);
    EXPECT_EQ(Focused(), m.btnUser.get());
}

// Each row of the page is a line of its own: left and right stay on it, up and down step to
// the row above or below.
TEST_F(MenuFocusTest, AccessibilityPageKeepsLeftAndRightOnTheirRow) {
    Build();
    UIAccessDlg& page = *menu().accessDlg;
    page.Open();
    Tick();
    engine::FocusScope& scope = ScopeOf(page);
    struct Case {
        engine::Ref<engine::Button> from;
        Key key;
        engine::Ref<engine::Button> to;
    };
    const Case cases[] = {
        {page.btnPalettePrev, Key::Left, page.btnPalettePrev},
        {page.btnPaletteNext, Key::Right, page.btnPaletteNext},
        {page.btnPaletteNext, Key::Left, page.btnPalettePrev},
        {page.btnSpeedDown, Key::Left, page.btnSpeedDown},
        {page.btnContrast, Key::Left, page.btnContrast},
        {page.btnKey, Key::Left, page.btnResetKeys},
        {page.btnResetKeys, Key::Left, page.btnResetKeys},
        {page.btnResetKeys, Key::Right, page.btnKey},
        {page.btnSpeedUp, Key::Down, page.btnTextUp},
        {page.btnTextDown, Key::Down, page.btnPalettePrev},
        {page.btnActionPrev, Key::Down, page.btnKey},
        {page.btnResetKeys, Key::Up, page.btnActionPrev},
        {page.btnResetKeys, Key::Down, page.btnClose},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(scope.Focus(c.from.get())) << FocusWalk::Name(c.from.get());
        Press(c.key);
        EXPECT_EQ(FocusWalk::Name(scope.focused()), FocusWalk::Name(c.to.get()))
            << FocusWalk::Name(c.from.get()) << " " << engine::KeyName(c.key);
    }
}

// Whatever opened a dialog has the focus again once it closes, by its own button or the back
// key, however deep the dialogs stood.
TEST_F(MenuFocusTest, ClosingADialogFocusesTheButtonThatOpenedIt) {
    CloudMgr::Instance()->Init();
    CloudMgr::Instance()->Login();  // the boards open only when signed in
    Build();
    UIMainDlg& m = menu();
    struct Case {
        const char* name;
        engine::Selectable* opener;
        engine::GameObject* dialog;
    };
    const Case cases[] = {
        {"car shop", m.btnShop.get(), m.shopDlg->gameObject()},
        {"character shop", m.btnUser.get(), m.userDlg->gameObject()},
        {"ranking", m.btnRank.get(), m.rankDlg->gameObject()},
        {"achievements", m.btnAchievement.get(), m.achievementDlg->gameObject()},
        {"options", m.btnCredit.get(), m.optionDlg->gameObject()},
    };
    for (const Case& c : cases) {
        PressOn(c.opener);
        ASSERT_TRUE(c.dialog->activeSelf()) << c.name;
        Tick(40);  // past the first moments in which a dialog may refuse keys
        Press(Key::Escape);
        Tick(2);
        ASSERT_FALSE(c.dialog->activeSelf()) << c.name;
        EXPECT_EQ(engine::FocusScope::Top(), &menuScope()) << c.name;
        EXPECT_EQ(FocusWalk::Name(Focused()), FocusWalk::Name(c.opener)) << c.name;
    }

    // Options, then the credits over them: each close steps back one dialog and one button.
    PressOn(m.btnCredit.get());
    PressOn(m.optionDlg->btnCredit.get());
    ASSERT_TRUE(m.creditDlg->isOpen());
    PressOn(m.creditDlg->btnClose.get());
    EXPECT_EQ(Focused(), m.optionDlg->btnCredit.get());
    PressOn(m.optionDlg->btnClose.get());
    EXPECT_EQ(Focused(), m.btnCredit.get());

    // The back key on the bare menu asks to quit; staying puts the player where they were.
    m.menuScope->Focus(m.btnAchievement.get());
    Press(Key::Escape);
    Tick();
    ASSERT_TRUE(m.exitDlg->isOpen());
    PressOn(m.exitDlg->btnCancel.get());
    EXPECT_EQ(Focused(), m.btnAchievement.get());
}

}  // namespace

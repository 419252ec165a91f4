// The accessibility page: offered once on a fresh data folder, reached from the option dialog,
// every row changes its setting at once and keeps it, keys rebind from the page, and it lays
// out in all four languages with every text from the table.
#include <vector>

#include "MenuFixture.h"
#include "engine/input/InputBindings.h"
#include "data/strings/TableMgr.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"
#include "engine/ui/FocusScope.h"
#include "ui/menu/UIConfirmDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/play/LabelFit.h"

namespace {

// SetUp from MenuTest has already marked the page as offered, so Build leaves it closed until a
// test opens it or deletes that mark.
class AccessPageTest : public MenuTest {
protected:
    void TearDown() override {
        // The reading scale is static and outlives the world, so a test that raised it to 1.5
        // would otherwise pass larger text on to the next one.
        engine::Text::SetReadingScale(1.0f);
        MenuTest::TearDown();
    }
    UIAccessDlg& page() { return *menu().accessDlg; }
    // Hides the Click of MenuTest: it fires onClick directly instead of tapping through the event
    // system, then runs one frame so the page can show the result. A null button fails the test
    // but ends only this helper, so the caller's next lines still run.
    static void Click(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
        Tick();
    }
};

TEST_F(AccessPageTest, OfferedOnceOnAFreshFolderThenOnlyFromTheOptions) {
    // Undoes the mark from SetUp, and must come before Build, which decides whether the page is
    // offered.
    engine::Preferences::DeleteKey(UIAccessDlg::kOfferedKey);
    Build();
    EXPECT_TRUE(page().isOpen());
    engine::Input::Reset();
    Press(engine::Key::Escape);
    EXPECT_FALSE(page().isOpen()) << "the back key closes it first";
    engine::World::Get().Reset();
    // Rereads the preferences so that the second Build has to find the mark in what was stored.
    engine::Preferences::Reload();
    Build();
    EXPECT_FALSE(page().isOpen()) << "offered once only";
    menu().optionDlg->Open();
    Click(menu().optionDlg->btnAccess);
    EXPECT_TRUE(page().isOpen());
}

TEST_F(AccessPageTest, EveryRowChangesItsSettingAtOnceAndKeepsIt) {
    Build();
    page().Open();
    Tick();
    Click(page().btnSpeedDown);
    Click(page().btnSpeedDown);
    EXPECT_NEAR(AccessSettings::Current().speed, 0.8f, 1e-4);
    EXPECT_EQ(page().textSpeed->text(), "0.8");
    Click(page().btnTextUp);
    Click(page().btnTextUp);
    EXPECT_FLOAT_EQ(AccessSettings::Current().textScale, 1.5f);
    EXPECT_FLOAT_EQ(engine::Text::readingScale(), 1.5f) << "the menu's text grows at once";
    EXPECT_EQ(page().textTextScale->text(), "1.50");
    Click(page().btnPalettePrev);
    EXPECT_EQ(AccessSettings::Current().palette, AccessSettings::Palette::tritanopia);
    Click(page().btnContrast);
    Click(page().btnMotion);
    Click(page().btnHand);
    const AccessSettings s = AccessSettings::Current();
    EXPECT_TRUE(s.highContrast);
    // The setting starts from the desktop's preference, so one press must give its opposite.
    // Expecting plain true would fail on a desktop that already asks for reduced motion.
    EXPECT_NE(s.reducedMotion, engine::Application::desktopPrefersReducedMotion());
    EXPECT_TRUE(s.leftHanded);
    const float music = SoundMgr::Instance()->getVolume_bgm();
    Click(page().btnMusicDown);
    // One press takes off 0.1 and stops at zero: 0.5 becomes 0.4, while 0.05 becomes 0.
    EXPECT_NEAR(SoundMgr::Instance()->getVolume_bgm(), std::max(0.0f, music - 0.1f), 1e-4);
    Click(page().btnEffectsDown);
    Click(page().btnEffectsDown);
    EXPECT_NEAR(page().barEffects->fillAmount(), SoundMgr::Instance()->getVolume_effect(), 1e-4);
    // All of it from the file, after a restart.
    engine::Preferences::Reload();
    EXPECT_NEAR(AccessSettings::Current().speed, 0.8f, 1e-4);
    EXPECT_TRUE(AccessSettings::Current().leftHanded);
    // The fallback of -1 lies outside the volume range, so a key that was never saved fails here.
    EXPECT_NEAR(engine::Preferences::GetFloat("sound", -1), SoundMgr::Instance()->getVolume_effect(), 1e-4);
}

TEST_F(AccessPageTest, AKeyRebindsFromThePageAndEscapeCancels) {
    engine::InputBindings::Reload();
    Build();
    page().Open();
    Tick();
    Click(page().btnActionNext);  // steer right
    EXPECT_EQ(page().shownAction(), engine::Action::SteerRight);
    Click(page().btnKey);
    EXPECT_TRUE(engine::InputBindings::capturing());
    engine::InputBindings::Capture(engine::InputDevice::Keyboard, "L");
    Tick();
    // Captured as "L" but looked up as "l": the case of a key name must not matter.
    EXPECT_EQ(engine::InputBindings::ActionFor(engine::InputDevice::Keyboard, "l"), engine::Action::SteerRight);
    // Tests only how the label begins, so text may follow the key name.
    EXPECT_EQ(page().textKey->text().rfind("L", 0), 0u);
    Click(page().btnKey);
    engine::InputBindings::Capture(engine::InputDevice::Keyboard, "Escape");
    Tick();
    // Escape ends the capture without being bound to steering, keeps its own action and leaves the
    // page open.
    EXPECT_EQ(engine::InputBindings::ActionFor(engine::InputDevice::Keyboard, "Escape"), engine::Action::Back);
    EXPECT_TRUE(page().isOpen());
    engine::InputBindings::ResetToDefaults();
    engine::InputBindings::Reload();
}

// Reset keys asks first; only its yes puts the defaults back, and either answer returns the
// focus to the button.
TEST_F(AccessPageTest, ResetKeysAsksBeforeItUndoesTheBindings) {
    using engine::InputBindings;
    using engine::InputDevice;
    Build();
    page().Open();
    Tick();
    UIConfirmDlg& ask = *page().resetConfirm;
    InputBindings::Rebind(InputDevice::Keyboard, engine::Action::Fire, "L");
    auto rebound = [] { return InputBindings::ActionFor(InputDevice::Keyboard, "l") == engine::Action::Fire; };
    engine::FocusScope* pageScope = page().GetComponent<engine::FocusScope>();

    struct Answer {
        const char* what;
        engine::Key key;  // pressed with the focus where the dialog put it, or after a Left
        bool left;
        bool reset;
    } answers[] = {{"Enter at once keeps them", engine::Key::Enter, false, false},
                   {"the back key keeps them", engine::Key::Escape, false, false},
                   {"yes resets", engine::Key::Enter, true, true}};
    for (const Answer& a : answers) {
        ASSERT_TRUE(pageScope->Focus(page().btnResetKeys.get()));
        Press(engine::Key::Enter);
        Tick();
        ASSERT_TRUE(ask.isOpen()) << a.what;
        EXPECT_TRUE(rebound()) << a.what << ": nothing changes while it asks";
        EXPECT_EQ(engine::FocusScope::Top()->focused(), ask.btnNo.get()) << a.what;
        if (a.left) Press(engine::Key::Left);
        Press(a.key);
        Tick();
        EXPECT_FALSE(ask.isOpen()) << a.what;
        EXPECT_TRUE(page().isOpen()) << a.what << ": the page stays";
        EXPECT_EQ(rebound(), !a.reset) << a.what;
        EXPECT_EQ(engine::FocusScope::Top(), pageScope) << a.what;
        EXPECT_EQ(pageScope->focused(), page().btnResetKeys.get()) << a.what;
    }
    InputBindings::ResetToDefaults();
    InputBindings::Reload();
}

TEST_F(AccessPageTest, LaysOutInEveryLanguageWithTableTexts) {
    using Lang = engine::SystemLanguage;
    for (Lang lang : {Lang::Korean, Lang::Japanese, Lang::English, Lang::ChineseSimplified}) {
        engine::World::Get().Reset();
        engine::Application::SetLanguageOverride(lang);
        TableMgr::Instance()->Load();
        engine::FontLibrary::shared().FollowSystemLanguage();
        Build();
        page().Open();
        Tick(3);
        std::vector<engine::Text*> labels, asked;
        page().gameObject()->GetComponentsInChildren(labels, true);
        ASSERT_GT(labels.size(), 15u);
        page().resetConfirm->gameObject()->GetComponentsInChildren(asked, true);  // the question over it
        labels.insert(labels.end(), asked.begin(), asked.end());
        for (engine::Text* t : labels) {
            EXPECT_EQ(t->text().find("con't find"), std::string::npos) << t->gameObject()->name();
            if (t->text().empty()) continue;
            EXPECT_TRUE(label_fit::Fits(*t)) << static_cast<int>(lang) << " " << t->gameObject()->name() << ": "
                                              << t->text();
        }
        for (engine::Text* t : labels)
            EXPECT_GE(t->fontSize() * 1080 / 720, 18) << t->gameObject()->name() << " is under 18 px at 1080p";
        // Every control is a thumb's size: 44 points of the reference phone.
        std::vector<engine::Button*> buttons;
        page().gameObject()->GetComponentsInChildren(buttons, true);
        for (engine::Button* b : buttons) {
            const auto r = b->GetComponent<engine::RectTransform>()->canvasRect();
            EXPECT_GE(std::min(r.w, r.h), 88.0f) << b->gameObject()->name();
        }
    }
    engine::Application::SetLanguageOverride(std::nullopt);
    TableMgr::Instance()->Load();
    engine::FontLibrary::shared().FollowSystemLanguage();
}

}  // namespace

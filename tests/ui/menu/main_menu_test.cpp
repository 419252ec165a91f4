#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/UIChosenRide.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/play/PlayWidgets.h"
#include "data/storage/DamageReport.h"
#include "services/cloud/CloudMgr.h"

namespace {

using engine::Key;

// Which dialogs are open, as a word per dialog in the menu's closing order.
std::string OpenSet(UIMainDlg& m) {
    std::string s;
    auto add = [&](bool open, const char* name) {
        if (!open) return;
        if (!s.empty()) s += ' ';
        s += name;
    };
    add(m.shopDlg->isOpen(), "shop");
    add(m.creditDlg->isOpen(), "credit");
    add(m.optionDlg->isOpen(), "option");
    add(m.userDlg->isOpen(), "user");
    add(m.exitDlg->isOpen(), "exit");
    add(m.rankDlg->isOpen(), "rank");
    return s.empty() ? "-" : s;
}

TEST_F(MenuTest, BackKeyClosesTheTopmostDialogInTheMenusOrder) {
    struct Case {
        std::vector<std::string> open;   // opened before the first press, in this order
        std::vector<std::string> after;  // what is open after each press
    } cases[] = {
        // Credit over option: credit, then option, then the exit dialog opens and closes.
        {{"option", "credit"}, {"option", "-", "exit", "-"}},
        // The car shop goes first, whatever else is open.
        {{"shop"}, {"-", "exit"}},
        {{"user", "option", "shop"}, {"option user", "user", "-"}},
        // Everything at once: the fixed order, not the order they were opened in. The question to
        // quit is asked over the options, so it always lies on top and goes first.
        {{"exit", "user", "option", "credit", "shop"},
         {"shop credit option user", "credit option user", "option user", "user", "-", "exit"}},
        // The boards stand for screens over the whole game.
        {{"rank", "option"}, {"option", "-"}},
    };
    for (const Case& c : cases) {
        engine::World::Get().Reset();
        Build();
        ASSERT_EQ(OpenSet(menu()), "-");
        for (const std::string& d : c.open) {
            if (d == "shop") menu().shopDlg->Open();
            if (d == "user") menu().userDlg->Open();
            if (d == "credit") menu().creditDlg->Open();
            if (d == "option") menu().optionDlg->Open();
            if (d == "exit") menu().exitDlg->Open();
            if (d == "rank") menu().rankDlg->Show({});
        }
        Tick();
        std::string trail;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            Press(Key::Escape);
            Tick();
            EXPECT_EQ(OpenSet(menu()), c.after[i]) << "press " << i + 1 << " after opening " << c.open.front();
        }
        EXPECT_FALSE(engine::Application::IsQuitRequested());
    }
}

TEST_F(MenuTest, LabelsFollowTheRecordEveryFrame) {
    record().SetGold(1234567);
    record().SetScore(0);
    Build();
    EXPECT_EQ(menu().textGold->text(), "1,234,567");
    EXPECT_EQ(menu().textHightScore->text(), "0m");
    EXPECT_EQ(menu().textCarCount->text(), "1");  // the free car; 6 and 9 are not counted
    EXPECT_EQ(menu().textUserCount->text(), "1");

    // What a shop or an advert changes shows in the next frame.
    record().SetHaveCar(2);
    record().SetHaveCar(3);
    record().SetHaveUser(1);
    record().AddGold(300);
    Tick();
    EXPECT_EQ(menu().textGold->text(), "1,234,867");
    EXPECT_EQ(menu().textCarCount->text(), "3");
    EXPECT_EQ(menu().textUserCount->text(), "2");

    // The best score is read once, when the menu opens: as after a run.
    engine::World::Get().Reset();
    record().SetScore(12345);
    Build();
    EXPECT_EQ(menu().textHightScore->text(), "12,345m") << "a distance, in metres";
}

TEST_F(MenuTest, StartSavesTheChoiceAndFadesIntoARun) {
    record().SetHaveCar(3);
    record().carIndex = 3;
    record().userIndex = 0;
    record().SetGold(450);  // picked up since the last save, say
    Build();
    ASSERT_FALSE(std::filesystem::exists(dir() / "gamedata.bytes"));

    Click(menu().btnStart);
    const GameDataManagement file = stored();
    EXPECT_EQ(file.carIndex, 3);
    EXPECT_EQ(file.getGold(), 450);

    // The scene changes once the fade has covered the screen (a second), not before.
    Tick(55);
    EXPECT_EQ(playLoads, 0);
    Tick(10);
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameBaseMgr::Instance()->playCount, 1);  // from the menu a run starts at 1
}

// The ride plate under Start names and pictures what a run starts with; a purchase changes it.
TEST_F(MenuTest, WhatTheShopsSellIsWhatTheMenuShowsAndStartsWith) {
    record().SetGold(600);
    Build();
    UIChosenRide* ride = menu().gameObject()->GetComponentInChildren<UIChosenRide>();
    ASSERT_NE(ride, nullptr);
    auto only = [](const std::vector<engine::Ref<engine::GameObject>>& pictures, std::size_t shown) {
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i]->activeSelf() != (i == shown)) return false;
        return true;
    };
    EXPECT_TRUE(only(ride->cars, 0));
    EXPECT_TRUE(only(ride->drivers, 0));
    EXPECT_EQ(ride->carName->text(), "Runner");
    EXPECT_EQ(ride->driverName->text(), "Max");

    Click(menu().btnShop);
    menu().shopDlg->SetPosIndex(2);
    Click(menu().shopDlg->btnBuy);
    Press(Key::Escape);
    Click(menu().btnUser);
    menu().userDlg->SetPosIndex(1);
    Click(menu().userDlg->btnBuy);
    Press(Key::Escape);
    Tick();
    ASSERT_TRUE(menu().IsBare());
    EXPECT_EQ(record().getGold(), 0);
    EXPECT_TRUE(only(ride->cars, 2));
    EXPECT_TRUE(only(ride->drivers, 1));
    EXPECT_EQ(ride->carName->text(), "Tank");
    EXPECT_EQ(ride->driverName->text(), "Ruby");

    // The same after a restart of the game: the file holds both choices.
    const GameDataManagement file = stored();
    EXPECT_EQ(file.carIndex, 2);
    EXPECT_EQ(file.userIndex, 1);
    Click(menu().btnStart);
    Tick(70);
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(stored().carIndex, 2);
    EXPECT_EQ(stored().userIndex, 1);
}

TEST_F(MenuTest, BoardsStayShutWhileSignedOutAndTheMenuSaysWhy) {
    struct Case {
        SignInOutcome signIn;
        bool opens;
    } cases[] = {{SignInOutcome::Failed, false}, {SignInOutcome::Cancelled, false}, {SignInOutcome::Success, true}};
    for (const Case& c : cases) {
        engine::World::Get().Reset();
        LocalCloud::SetSignInOutcome(c.signIn);
        CloudMgr::Instance()->Init();
        CloudMgr::Instance()->Login();
        Build();

        Click(menu().btnRank);
        EXPECT_EQ(menu().rankDlg->isOpen(), c.opens);
        EXPECT_EQ(menu().notice->gameObject()->activeSelf(), !c.opens);
        if (!c.opens) {
            EXPECT_EQ(menu().notice->lastText(), menu_texts::Get(menu_texts::kSignInForRanking));
            // It says so without covering a button the player may want next.
            const engine::UiRect said = menu().notice->GetComponent<engine::RectTransform>()->canvasRect();
            for (engine::Button* b : {menu().btnRank.get(), menu().btnAchievement.get(), menu().btnAds.get(),
                                      menu().btnShop.get(), menu().btnUser.get()}) {
                const engine::UiRect r = b->GetComponent<engine::RectTransform>()->canvasRect();
                EXPECT_TRUE(said.x + said.w <= r.x || r.x + r.w <= said.x || said.y + said.h <= r.y ||
                            r.y + r.h <= said.y)
                    << b->gameObject()->name();
            }
        }
        if (c.opens) {
            Press(Key::Escape);
            EXPECT_FALSE(menu().rankDlg->isOpen());
        }
        Tick(200);  // the notice hides itself
        EXPECT_FALSE(menu().notice->gameObject()->activeSelf());

        Click(menu().btnAchievement);
        EXPECT_EQ(menu().achievementDlg->isOpen(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(menu().notice->lastText(), menu_texts::Get(menu_texts::kSignInForAchievements));
        }
        EXPECT_FALSE(menu().exitDlg->isOpen());
    }
}

TEST_F(MenuTest, LeaderboardShowsTheBestRunWithItsDate) {
    // The board keeps a player's best: a lower score later leaves it and its date alone.
    std::int64_t now = 1766534400;  // 2025-12-24 00:00 UTC
    LocalCloud::SetClock([&now] { return now; });
    CloudMgr::Instance()->Init();
    CloudMgr::Instance()->Login();
    for (std::int64_t score : {1200, 4800, 300, 2999}) {
        CloudMgr::Instance()->SetScore(score);
        now += 86400;
    }
    Build();
    Click(menu().btnRank);
    ASSERT_TRUE(menu().rankDlg->isOpen());
    const auto& lines = menu().rankDlg->lines;
    EXPECT_TRUE(lines[0].root->activeSelf());
    EXPECT_EQ(lines[0].rank->text(), "1");
    EXPECT_EQ(lines[0].score->text(), "4,800m");
    EXPECT_EQ(lines[0].date->text(), "2025-12-25");
    EXPECT_FALSE(lines[1].root->activeSelf());
    EXPECT_FALSE(menu().rankDlg->textEmpty->gameObject()->activeSelf());
    LocalCloud::SetClock({});
}

TEST_F(MenuTest, BoardRowsComeBestFirstWhateverTheBackendsOrder) {
    Build();
    menu().rankDlg->Show({{300, "2026-01-02"}, {4800, "2026-01-01"}, {1200, "2026-01-03"}});
    const auto& lines = menu().rankDlg->lines;
    const char* expected[] = {"4,800m", "1,200m", "300m"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].score->text(), expected[i]);
    EXPECT_EQ(lines[0].date->text(), "2026-01-01");
    menu().rankDlg->Show({});
    EXPECT_FALSE(lines[0].root->activeSelf());
    EXPECT_TRUE(menu().rankDlg->textEmpty->gameObject()->activeSelf());
}

TEST_F(MenuTest, AchievementsShowProgressAndTheUnlockedMark) {
    record().kill_monster = 120;
    record().SetScore(2999);
    CloudMgr::Instance()->Init();
    CloudMgr::Instance()->Login();
    CloudMgr::Instance()->GameResult();  // reports the distance unlock
    Build();
    Click(menu().btnAchievement);
    ASSERT_TRUE(menu().achievementDlg->isOpen());
    const auto& lines = menu().achievementDlg->lines;
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].progress->text(), "120 / 300");
    EXPECT_FLOAT_EQ(lines[0].bar->fillAmount(), 0.4f);
    EXPECT_FALSE(lines[0].unlockedMark->activeSelf());
    EXPECT_EQ(lines[2].progress->text(), "2,999 / 2,999");
    EXPECT_TRUE(lines[2].unlockedMark->activeSelf());
    EXPECT_EQ(lines[5].progress->text(), "0 / " + std::to_string(LocalCloud::kBombSquadSteps));
}

}  // namespace

namespace {

TEST_F(MenuTest, KeysMoveAVisibleFocusAndEnterPressesIt) {
    Build();
    engine::FocusScope* scope = menu().menuScope.get();
    ASSERT_EQ(engine::FocusScope::Top(), scope);
    EXPECT_EQ(scope->focused(), menu().btnStart.get());
    EXPECT_TRUE(scope->highlight->gameObject()->activeSelf());

    auto centreY = [](engine::Selectable* b) { return b->GetComponent<engine::RectTransform>()->canvasRect().y; };
    const float startY = centreY(menu().btnStart.get());
    Press(Key::Down);
    ASSERT_NE(scope->focused(), menu().btnStart.get());
    EXPECT_LT(centreY(scope->focused()), startY);
    // Up, step by step, climbs back past the start to the option button at the top.
    bool passedStart = false;
    for (int i = 0; i < 6 && scope->focused() != menu().btnCredit.get(); ++i) {
        Press(Key::Up);
        passedStart = passedStart || scope->focused() == menu().btnStart.get();
    }
    EXPECT_TRUE(passedStart);
    ASSERT_EQ(scope->focused(), menu().btnCredit.get());

    // Enter opens the options, whose switch takes the keys; Enter flips it, the back key leaves.
    Press(Key::Enter);
    ASSERT_TRUE(menu().optionDlg->isOpen());
    Tick();
    EXPECT_NE(engine::FocusScope::Top(), scope);
    Press(Key::Enter);
    EXPECT_FALSE(menu().optionDlg->toggle_sound->isOn());
    EXPECT_EQ(SoundMgr::Instance()->getVolume_bgm(), 0.0f);
    Press(Key::Escape);
    EXPECT_FALSE(menu().optionDlg->isOpen());
    Tick();
    EXPECT_EQ(engine::FocusScope::Top(), scope);

    // Over a shop the menu leaves the keys to it: the arrows slide the strip.
    menu().shopDlg->Open();
    Tick(30);  // a shop takes no key for its first half second
    EXPECT_FALSE(scope->isActiveAndEnabled());
    const int before = menu().shopDlg->index();
    Press(Key::Right);
    EXPECT_EQ(menu().shopDlg->index(), before + 1);
    Press(Key::Escape);
    Tick();
    EXPECT_EQ(engine::FocusScope::Top(), scope);
}

}  // namespace

namespace {

TEST_F(MenuTest, MenuMusicReplacesWhateverPlayedBefore) {
    SoundMgr::Instance()->PlayBGM("Sound/bgm_play");  // as a run leaves it
    Build();
    const auto& music = SoundMgr::Instance()->getSoundList().at(SoundMgr::BGM);
    auto playing = [&](const char* path) {
        const auto it = music.find(SoundMgr::PathKey(path));
        if (it == music.end()) return false;
        for (const auto& s : it->second)
            if (s && s->getAudio() && s->getAudio()->isPlaying()) return true;
        return false;
    };
    EXPECT_TRUE(playing(UIMainDlg::kMusic));
    EXPECT_FALSE(playing("Sound/bgm_play"));
}

}  // namespace

TEST_F(MenuTest, ADamagedSaveIsToldOnceInThePlayersLanguage) {
    const std::pair<tldata::damage::SaveNotice, std::int32_t> cases[] = {
        {tldata::damage::SaveNotice::EarlierCopyLoaded, menu_texts::kSaveEarlierCopyLoaded},
        {tldata::damage::SaveNotice::StartedAfresh, menu_texts::kSaveStartedAfresh},
        {tldata::damage::SaveNotice::SaveFailed, menu_texts::kSaveFailed},
    };
    for (const auto& [notice, text] : cases) {
        engine::World::Get().Reset();
        tldata::damage::NoticeForPlayer(notice, "a test's damaged save");
        Build();
        EXPECT_TRUE(menu().notice->isOpen());
        EXPECT_EQ(menu().notice->lastText(), menu_texts::Get(text));
        Tick(200);
        EXPECT_TRUE(menu().notice->isOpen()) << "a sentence about the player's progress stays to be read";
        Tick(400);
        EXPECT_FALSE(menu().notice->isOpen());
        // Back in the menu after a run: said once is enough.
        engine::World::Get().Reset();
        Build();
        EXPECT_FALSE(menu().notice->isOpen());
    }
}

TEST_F(MenuTest, ASaveThatFailsWhileTheMenuShowsIsToldAtOnce) {
    Build();
    Tick(5);
    ASSERT_FALSE(menu().notice->isOpen());
    tldata::damage::NoticeForPlayer(tldata::damage::SaveNotice::SaveFailed);  // a purchase's save, say
    Tick(1);
    EXPECT_TRUE(menu().notice->isOpen());
    EXPECT_EQ(menu().notice->lastText(), menu_texts::Get(menu_texts::kSaveFailed));
    EXPECT_FALSE(tldata::damage::PlayerNoticeWaiting());
}

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/ResultFixture.h"
#include "engine/ui/RectTransform.h"
#include "framework/AccessSettings.h"
#include "data/strings/TableMgr.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsMgr.h"
#include "services/cloud/CloudBase.h"
#include "ui/play/PlayWidgets.h"
#include "ui/play/UIShowText.h"

namespace {

using engine::Key;

// Each death of one run prices the next continue higher; the fourth has none, though its
// price label still reads what it would cost.
TEST_F(ResultTest, ContinuePricesRiseAndTheFourthDeathHasNone) {
    Start(10'000);
    struct {
        const char* price;
        bool shown;
        std::int64_t walletAfter;
    } deaths[] = {{"300", true, 9'700}, {"600", true, 9'100}, {"900", true, 8'200}, {"1,200", false, 8'200}};
    for (const auto& d : deaths) {
        SCOPED_TRACE(d.price);
        Die();
        EXPECT_EQ(LabelOf(result().textConCost), d.price);
        EXPECT_EQ(result().btnConStart->gameObject()->activeSelf(), d.shown);
        if (!d.shown) {
            result().OnClick_ConStart();  // a click that still arrives does nothing
            EXPECT_TRUE(result().isOpen());
            break;
        }
        EXPECT_TRUE(Live(result().btnConStart));
        result().btnConStart->Press();
        EXPECT_FALSE(result().isOpen());
        EXPECT_EQ(record().getGold(), d.walletAfter);
        EXPECT_EQ(Saved().getGold(), d.walletAfter);
        EXPECT_FALSE(dlg().isDeath);
        EXPECT_TRUE(dlg().isTurbo());
        EXPECT_FLOAT_EQ(dlg().turboTime(), 5.0f);
    }
}

// A car dies only outside a turbo, so a continue always starts a fresh one, with all it shows.
TEST_F(ResultTest, AContinueRevivesWithAFreshTurbo) {
    Start(1'000);
    for (int i = 0; i < 5; ++i) dlg().AddTurbo(1, false);
    Die();
    dlg().talk->Close();
    result().btnConStart->Press();
    EXPECT_FALSE(dlg().isDeath);
    EXPECT_TRUE(dlg().isTurbo());
    EXPECT_EQ(dlg().turboCount(), 0);
    EXPECT_FLOAT_EQ(dlg().turboTime(), 5.0f);
    EXPECT_TRUE(dlg().talk->isOpen());
    EXPECT_TRUE(dlg().feverTime->isOpen());
    EXPECT_TRUE(car().effect_shield->activeSelf());
    EXPECT_EQ(dlg().curFace->state, UIFaceLogic::eSTATE::fever);
    const float z = car().transform()->position().z;
    Tick(30);
    EXPECT_GT(car().transform()->position().z, z);
}

// The game opens straight on the road until the menus exist: that run is a first life too.
TEST_F(ResultTest, ARunOpenedStraightOnTheRoadPricesItsFirstContinueAt300) {
    GameBaseMgr::Instance()->playCount = 0;
    record().SetGold(1'000);
    Build();
    Tick();
    Die();
    EXPECT_EQ(LabelOf(result().textConCost), "300");
    result().btnConStart->Press();
    EXPECT_EQ(record().getGold(), 700);
}

TEST_F(ResultTest, AContinueIsPaidAndSavedAndSurvivesAReload) {
    Start(1'000);
    Die();
    result().btnConStart->Press();
    EXPECT_EQ(record().getGold(), 700);
    EXPECT_EQ(Saved().getGold(), 700);
    GameInfoMgr::Instance()->Load();
    EXPECT_EQ(record().getGold(), 700);
    Die();
    EXPECT_EQ(LabelOf(result().textConCost), "600");
}

// 299 gold cannot pay 300: the button shows but is dead until an advert's 50 gold arrive,
// and the advert is there once per play scene, continues included.
TEST_F(ResultTest, AdvertPaysFiftyOnceAndMakesTheContinueAffordable) {
    Start(299);
    Die();
    EXPECT_TRUE(result().btnConStart->gameObject()->activeSelf());
    EXPECT_FALSE(result().btnConStart->interactable());
    result().OnClick_ConStart();
    EXPECT_EQ(record().getGold(), 299);

    ASSERT_TRUE(Live(result().btnShowAds));
    result().btnShowAds->Press();
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(record().getGold(), 349);
    EXPECT_EQ(Saved().getGold(), 349);
    EXPECT_FALSE(result().btnShowAds->gameObject()->activeSelf());
    EXPECT_EQ(LabelOf(result().totalGold), "349");
    Tick();
    EXPECT_TRUE(result().btnConStart->interactable());

    result().btnConStart->Press();
    Die();
    EXPECT_FALSE(result().btnShowAds->gameObject()->activeSelf());
    // Even with a fresh advert ready, a second call in the same scene pays nothing.
    AdsMgr::Instance()->LoadAds();
    result().OnClick_ShowAds();
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(record().getGold(), 49);
}

// With no advert ready the offer says it is loading and takes no press; a request stays on its
// way, and once an advert has loaded the offer works.
TEST_F(ResultTest, NoAdvertReadyTheOfferSaysSoAndWorksOnceOneLoads) {
    ads->fill = false;
    Start(100);
    Die();
    auto offerText = [this] { return result().textShowAds->GetComponent<engine::Text>()->text(); };
    EXPECT_TRUE(result().btnShowAds->gameObject()->activeSelf());
    EXPECT_FALSE(result().btnShowAds->interactable());
    EXPECT_EQ(offerText(), TableMgr::Instance()->stringTable.GetText(UIResultDlg::kTextAdvertLoading));
    result().btnShowAds->Press();
    EXPECT_TRUE(result().btnShowAds->gameObject()->activeSelf()) << "the offer stays";
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(record().getGold(), 100);

    ads->fill = true;  // the next request finds one
    Tick(static_cast<int>(UIResultDlg::kAdvertRetrySeconds * 60) + 1);
    ASSERT_TRUE(Live(result().btnShowAds));
    EXPECT_EQ(offerText(), TableMgr::Instance()->stringTable.GetText(UIResultDlg::kTextAdvertOffer));
    result().btnShowAds->Press();
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(record().getGold(), 150);
}

// The card closes up around an offer that has gone: the rows meet with no more room between
// them than the card keeps between its other rows, at either text size.
TEST_F(ResultTest, AHiddenRowLeavesNoHoleInTheCard) {
    struct Case {
        const char* name;
        float textScale;
        bool advertTaken;
        int deaths;  // the fourth has no continue
    };
    const Case cases[] = {
        {"advert taken", 1.0f, true, 1},      {"no continue left", 1.0f, false, 4},
        {"both gone", 1.0f, true, 4},         {"advert taken, large text", 2.0f, true, 1},
        {"both gone, large text", 2.0f, true, 4},
    };
    // The widest room between neighbouring rows shown, top to bottom.
    auto widestGap = [this] {
        std::vector<engine::UiRect> shown;
        for (const engine::Component* row : {static_cast<const engine::Component*>(result().killMonster.get()),
                                             static_cast<const engine::Component*>(result().btnConStart.get()),
                                             static_cast<const engine::Component*>(result().btnShowAds.get()),
                                             static_cast<const engine::Component*>(result().btnReStart.get())})
            if (row->gameObject()->activeInHierarchy())
                shown.push_back(row->GetComponent<engine::RectTransform>()->canvasRect());
        float widest = 0.0f;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            const float gap = shown[i - 1].y - (shown[i].y + shown[i].h);
            EXPECT_GE(gap, 0.0f) << "rows " << i - 1 << " and " << i << " overlap";
            widest = std::max(widest, gap);
        }
        return widest;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessSettings settings = AccessSettings::Current();
        settings.textScale = c.textScale;
        AccessSettings::Apply(settings);
        Start(10'000);
        Die();
        Tick();
        const float fullGap = widestGap();
        for (int d = 1; d < c.deaths; ++d) {
            result().btnConStart->Press();
            Die();
        }
        if (c.advertTaken) result().btnShowAds->Press();
        Tick();
        ASSERT_NE(result().btnShowAds->gameObject()->activeSelf(), c.advertTaken);
        ASSERT_EQ(result().btnConStart->gameObject()->activeSelf(), c.deaths < 4);
        EXPECT_LE(widestGap(), fullGap + 0.5f);
        engine::World::Get().Reset();
    }
    AccessSettings settings = AccessSettings::Current();
    settings.textScale = 1.0f;
    AccessSettings::Apply(settings);
}

// The dialog shows the totals of the whole stay in the scene, while the lifetime counters take
// only what each opening adds, so a continued run is not counted twice.
TEST_F(ResultTest, TwoOpeningsShowRunTotalsAndCountEachPickupOnce) {
    record().SetScore(500);
    record().collect_gold = 1000;
    record().kill_monster = 40;
    Start(5'000);
    car().transform()->SetPosition({-0.7f, 0, 800.5f});
    Tick();
    dlg().gold = 12;
    dlg().killMonster = 3;
    Die();
    EXPECT_EQ(LabelOf(result().score), "800m");
    EXPECT_EQ(LabelOf(result().textBestScore), "800m");
    EXPECT_EQ(LabelOf(result().textGold), "12");
    EXPECT_EQ(LabelOf(result().killMonster), "3");
    EXPECT_EQ(LabelOf(result().totalGold), "5,000");
    EXPECT_EQ(record().collect_gold, 1012);
    EXPECT_EQ(record().kill_monster, 43);
    EXPECT_EQ(Saved().getScore(), 800);

    result().btnConStart->Press();
    dlg().gold = 17;
    dlg().killMonster = 4;
    Die();
    EXPECT_EQ(LabelOf(result().textGold), "17");
    EXPECT_EQ(LabelOf(result().killMonster), "4");
    EXPECT_EQ(record().collect_gold, 1017);
    EXPECT_EQ(record().kill_monster, 44);
    const GameDataManagement saved = Saved();
    EXPECT_EQ(saved.collect_gold, 1017);
    EXPECT_EQ(saved.kill_monster, 44);

    // The best score went to the local leaderboard.
    CloudBase* cloud = CloudMgr::Instance()->getCloudBase();
    ASSERT_NE(cloud, nullptr);
    const auto board = cloud->ReadLeaderboard(CloudMgr::Instance()->rankIdx, 5);
    ASSERT_FALSE(board.empty());
    EXPECT_EQ(board.front().score, record().getScore());
}

TEST_F(ResultTest, AShorterRunKeepsTheBestScore) {
    record().SetScore(500);
    Start(0);
    car().transform()->SetPosition({-0.7f, 0, 400.5f});
    Tick();
    Die();
    EXPECT_EQ(LabelOf(result().score), "400m");
    EXPECT_EQ(LabelOf(result().textBestScore), "500m");
    EXPECT_EQ(record().getScore(), 500);
}

// Restart fades out first; meanwhile no button of the dialog answers, so a continue bought
// under the fade cannot take the gold of a run that is being thrown away.
TEST_F(ResultTest, RestartFadesOutWithEveryButtonBlockedThenReloads) {
    Start(1'000);
    Die();
    // A handle, not an address: the new screen may well be built where the old one stood.
    const engine::Ref<UIPlayDlg> before(&dlg());
    result().btnReStart->Press();
    EXPECT_TRUE(result().isLeaving());
    EXPECT_FALSE(result().btnConStart->interactable());
    EXPECT_FALSE(result().btnReStart->interactable());
    result().OnClick_ConStart();
    result().OnClick_ShowAds();
    EXPECT_EQ(record().getGold(), 1'000);
    EXPECT_EQ(ads->shows, 0);
    for (int i = 0; i < 60 && before; ++i) Tick();
    EXPECT_FALSE(before) << "the old play screen went with its scene";
    ASSERT_NE(UIPlayDlg::instance(), nullptr);
    EXPECT_EQ(GameBaseMgr::Instance()->playCount, 1);  // the fade called back once
    EXPECT_EQ(UIPlayDlg::instance()->gold, 0);
}

// Until a scene named for the main menu exists the menu button is dead rather than a button
// that does nothing; once one is registered it works, through the fade.
TEST_F(ResultTest, MenuButtonWorksOnceTheMainMenuExists) {
    Start(0);
    Die();
    Tick();
    EXPECT_FALSE(result().btnMain->interactable());
    result().OnClick_Menu();
    EXPECT_FALSE(result().isLeaving());

    int built = 0;
    engine::SceneManager::Register(GameBaseMgr::kMainScene, [&built] { ++built; });
    Tick();
    ASSERT_TRUE(Live(result().btnMain));
    result().btnMain->Press();
    for (int i = 0; i < 60 && built == 0; ++i) Tick();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(GameBaseMgr::Instance()->playCount, 0);
}

// Keys and pads: the focus starts on the continue while it is affordable, else on restart;
// arrows move it, Enter presses it.
TEST_F(ResultTest, KeysFocusTheCheapestWayOnAndPressIt) {
    struct {
        std::int64_t wallet;
        bool onContinue;
    } cases[] = {{1'000, true}, {100, false}};
    for (const auto& c : cases) {
        engine::World::Get().Reset();
        Start(c.wallet);
        Die();
        engine::Selectable* want = c.onContinue ? static_cast<engine::Selectable*>(result().btnConStart.get())
                                                : result().btnReStart.get();
        EXPECT_EQ(Focused(), want) << c.wallet;
    }
    // From restart (bottom right): up is the advert, right nothing, and left the menu once
    // it is live. The continue it cannot pay for is passed over.
    Press(Key::Up);
    EXPECT_EQ(Focused(), result().btnShowAds.get());
    Press(Key::Up);
    EXPECT_EQ(Focused(), result().btnShowAds.get());
    Press(Key::Down);
    EXPECT_EQ(Focused(), result().btnReStart.get());
    Press(Key::Right);
    EXPECT_EQ(Focused(), result().btnReStart.get());
    engine::SceneManager::Register(GameBaseMgr::kMainScene, [] {});
    Tick();
    Press(Key::Left);
    EXPECT_EQ(Focused(), result().btnMain.get());

    engine::World::Get().Reset();
    Start(1'000);
    Die();
    Press(Key::Enter);
    EXPECT_FALSE(result().isOpen());
    EXPECT_EQ(record().getGold(), 700);
}

}  // namespace

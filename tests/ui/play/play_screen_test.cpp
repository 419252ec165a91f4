#include <string>
#include <vector>

#include "game/PlayFixture.h"
#include "ui/play/PlayWidgets.h"

namespace {

using engine::Key;
using engine::Time;

TEST_F(PlayTest, TurboStartsOnTheNinthMonsterAndRunsItsTime) {
    struct {
        std::int32_t carIndex;
        float seconds;
    } cases[] = {{0, 5.0f}, {6, 7.0f}, {9, 5.0f}};
    for (const auto& c : cases) {
        engine::World::Get().Reset();
        record().carIndex = c.carIndex;
        Build();
        Tick();
        for (int i = 0; i < 8; ++i) dlg().AddTurbo(1, false);
        EXPECT_FALSE(dlg().isTurbo());
        EXPECT_EQ(dlg().turboCount(), 8);
        dlg().AddTurbo(1, false);
        ASSERT_TRUE(dlg().isTurbo());
        EXPECT_EQ(dlg().turboCount(), 0);
        EXPECT_EQ(dlg().turboTime(), c.seconds);
        EXPECT_TRUE(dlg().talk->gameObject()->activeSelf());
        EXPECT_TRUE(car().effect_shield->activeSelf());

        dlg().AddTurbo(1, false);  // kills during a turbo add nothing
        EXPECT_EQ(dlg().turboCount(), 0);

        const int frames = static_cast<int>(c.seconds * 60.0f);
        Tick(frames - 2);
        EXPECT_TRUE(dlg().isTurbo()) << c.carIndex;
        Tick(4);
        EXPECT_FALSE(dlg().isTurbo()) << c.carIndex;
        EXPECT_FALSE(car().effect_shield->activeSelf());
    }
}

TEST_F(PlayTest, TurboItemStartsOrRenewsToFiveSeconds) {
    record().carIndex = 6;
    Build();
    Tick();
    for (int i = 0; i < 3; ++i) dlg().AddTurbo(1, false);
    dlg().AddTurbo(9, true);  // 3 + 9: starts, count emptied
    EXPECT_TRUE(dlg().isTurbo());
    EXPECT_EQ(dlg().turboCount(), 0);
    EXPECT_EQ(dlg().turboTime(), 7.0f);
    Tick(60);
    dlg().AddTurbo(9, true);  // renewal: 5 s even for the bonus car
    EXPECT_EQ(dlg().turboTime(), 5.0f);
}

TEST_F(PlayTest, DeathSlowMotionRunsOnRealTime) {
    Build();
    Tick(30);
    const std::int64_t scoreAtDeath = dlg().score;
    dlg().SetDeath();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f);
    const float real0 = Time::realtimeSinceStartup();
    float lowestAt = -1, backAt = -1, resultAt = -1;
    float scaled = 0.0f;
    for (int i = 0; i < 60 * 4 && resultAt < 0; ++i) {
        Tick();
        const float real = Time::realtimeSinceStartup() - real0;
        scaled += Time::deltaTime();
        if (lowestAt < 0 && Time::timeScale() == 0.5f) lowestAt = real;
        if (lowestAt >= 0 && backAt < 0 && Time::timeScale() == 1.0f) backAt = real;
        if (dlg().resultDlg->isOpen()) {
            resultAt = real;
            EXPECT_GT(scaled, 2.0f);
            EXPECT_LT(scaled - Time::deltaTime(), 2.0f + 1e-4f);
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }
        EXPECT_EQ(dlg().score, scoreAtDeath);
    }
    // 0.9 -> 0.5 at 2 per real second, back to 1 at 0.5 per real second, one frame of slack.
    EXPECT_NEAR(lowestAt, 0.2f, 1.0f / 60 + 1e-4f);
    EXPECT_NEAR(backAt, 1.2f, 1.0f / 60 + 1e-4f);
    // Scaled 2 s: 0.14 in the fall, 0.75 in the climb, then the rest at full speed.
    EXPECT_NEAR(resultAt, 1.2f + (2.0f - 0.14f - 0.75f), 2.0f / 60);
    const float carZ = car().transform()->position().z;
    Tick(30);
    EXPECT_EQ(car().transform()->position().z, carZ);  // dead cars stand still
}

TEST_F(PlayTest, ScoreAlarmDoublesPastTheBestScore) {
    record().SetScore(1000);
    Build();
    Tick();
    car().transform()->SetPosition({-0.7f, 0, 1000.5f});
    // Four frames in a row pass 100, 200, 400 and 800 and reopen the bubble, then it rests.
    std::vector<std::int64_t> thresholds;
    for (int i = 0; i < 6; ++i) {
        dlg().talk->Close();
        Tick();
        thresholds.push_back(dlg().scorealarm);
        EXPECT_EQ(dlg().talk->gameObject()->activeSelf(), i < 4) << i;
    }
    EXPECT_EQ(thresholds, (std::vector<std::int64_t>{200, 400, 800, 1600, 1600, 1600}));

    engine::World::Get().Reset();
    record().SetScore(0);
    Build();
    Tick();
    std::vector<std::int64_t> alarms;
    std::int64_t last = dlg().scorealarm;
    car().speed = 36.0f;
    for (int i = 0; i < 60 * 30; ++i) {
        Tick();
        if (dlg().scorealarm != last) {
            alarms.push_back(dlg().score);
            last = dlg().scorealarm;
        }
    }
    ASSERT_GE(alarms.size(), 3u);
    EXPECT_EQ(alarms[0], 100);
    EXPECT_EQ(alarms[1], 200);
    EXPECT_EQ(alarms[2], 400);
}

TEST_F(PlayTest, BackKeyAndPauseButtonByState) {
    Build();
    Tick();
    UIDialog& pause = *dlg().pauseDlg;
    Press(Key::Escape);
    EXPECT_TRUE(pause.isOpen());
    const float z = car().transform()->position().z;
    Tick(10);
    EXPECT_EQ(car().transform()->position().z, z);  // paused: the car waits
    Press(Key::Escape);
    EXPECT_FALSE(pause.isOpen());
    Press(Key::Escape);
    EXPECT_TRUE(pause.isOpen());
    Press(Key::Escape);

    dlg().OnApplicationPause(true);  // backgrounded during a live run
    EXPECT_TRUE(pause.isOpen());
    pause.Close();

    dlg().SetDeath();
    Press(Key::Escape);
    dlg().OnClick_Pause();
    EXPECT_FALSE(pause.isOpen());  // dying: neither opens it
    Tick(60 * 3);
    ASSERT_TRUE(dlg().resultDlg->isOpen());
    Press(Key::Escape);
    EXPECT_TRUE(dlg().resultDlg->isOpen());
    EXPECT_FALSE(pause.isOpen());
}

TEST_F(PlayTest, MissileStockIconsAndKey) {
    Build();
    Tick();
    auto icons = [&] {
        int n = 0;
        for (auto& i : dlg().missileList) n += i->activeSelf();
        return n;
    };
    EXPECT_EQ(icons(), 0);
    EXPECT_FALSE(dlg().effectBtnMissile->activeSelf());
    for (int i = 0; i < 4; ++i) dlg().AddMissile();
    EXPECT_EQ(dlg().missileCount(), 3);
    EXPECT_EQ(icons(), 3);
    EXPECT_TRUE(dlg().effectBtnMissile->activeSelf());
    for (int i = 0; i < 4; ++i) Press(Key::Space);  // the fourth press has nothing to fire
    EXPECT_EQ(dlg().missileCount(), 0);
    EXPECT_EQ(icons(), 0);
    EXPECT_FALSE(dlg().effectBtnMissile->activeSelf());
}

TEST_F(PlayTest, InvertedKeysSwapStepsButNotTheFlash) {
    Build();
    Tick();
    dlg().OpenKeyInverse();
    EXPECT_TRUE(car().effect_zarudi_red->activeSelf());
    EXPECT_FALSE(car().effect_zarudi->activeSelf());
    Press(Key::Left);
    EXPECT_EQ(car().getIndex(), 2);
    EXPECT_TRUE(car().left->gameObject()->activeSelf());
    EXPECT_FALSE(car().right->gameObject()->activeSelf());
    dlg().OpenMinSpeed();  // green wins over red
    EXPECT_TRUE(car().effect_zarudi_green->activeSelf());
    EXPECT_FALSE(car().effect_zarudi_red->activeSelf());
}

TEST_F(PlayTest, ContinueKeepsTheRunAndStartsAFreshTurbo) {
    Build();
    GameBaseMgr::Instance()->playCount = 1;
    Tick(120);
    dlg().gold = 12;
    dlg().killMonster = 3;
    dlg().AddMissile();
    dlg().OpenKeyInverse();
    dlg().OpenAddSpeed();
    car().AddBuff(BuffBase::MIN_SPEED);
    car().transform()->SetPosition({1.9f, 0.4f, car().transform()->position().z});
    dlg().SetDeath();
    Tick(60 * 3);
    ASSERT_TRUE(dlg().resultDlg->isOpen());
    const auto score = dlg().score;
    const auto alarm = dlg().scorealarm;

    dlg().resultDlg->Close();
    dlg().ReStart();
    EXPECT_EQ(GameBaseMgr::Instance()->playCount, 2);
    EXPECT_FALSE(dlg().isDeath);
    EXPECT_TRUE(dlg().isTurbo());
    EXPECT_EQ(dlg().turboTime(), 5.0f);
    EXPECT_FALSE(dlg().isKeyInverse() || dlg().isAddSpeed() || dlg().isMinSpeed());
    EXPECT_EQ(car().buffCount(), 0u);
    EXPECT_EQ(car().getIndex(), 1);
    const auto p = car().transform()->position();
    EXPECT_FLOAT_EQ(p.x, -0.8f);
    EXPECT_FLOAT_EQ(p.z, static_cast<float>(score));
    EXPECT_EQ(dlg().gold, 12);
    EXPECT_EQ(dlg().killMonster, 3);
    EXPECT_EQ(dlg().missileCount(), 1);
    EXPECT_EQ(dlg().scorealarm, alarm);
    Tick(5);
    EXPECT_FLOAT_EQ(carX(), -0.7f);
    EXPECT_GT(car().transform()->position().z, p.z);
}

TEST_F(PlayTest, GameBaseMgrIsOneObjectForTheProcess) {
    Build();
    // A handle, not an address: a new manager may well be built where the old one stood.
    const engine::Ref<GameBaseMgr> first(GameBaseMgr::Instance());
    engine::World::Get().DestroySceneObjects();
    Build();
    ASSERT_TRUE(first) << "the manager outlives the scene";
    EXPECT_EQ(GameBaseMgr::Instance(), first.get());
    int named = 0;
    for (const auto& o : engine::World::Get().objects()) named += o && o->name() == "GameBaseMgr";
    EXPECT_EQ(named, 1);
}

class FirstRunTest : public PlayTest {
protected:
    FirstRunTest() { m_seenTutorial = false; }
};

TEST_F(FirstRunTest, TutorialHoldsTheRunUntilClosedAndIsRemembered) {
    Build();
    Tick(30);
    EXPECT_TRUE(dlg().tutorial->isOpen());
    EXPECT_EQ(dlg().score, 0);
    EXPECT_EQ(car().transform()->position().z, 0.0f);
    Press(Key::Escape);
    EXPECT_FALSE(dlg().tutorial->isOpen());
    EXPECT_EQ(engine::Preferences::GetInt(UITutorialDlg::kPrefKey), 1);
    Tick(60);
    EXPECT_GT(car().transform()->position().z, 10.0f);

    engine::World::Get().Reset();
    Build();
    Tick();
    EXPECT_FALSE(dlg().tutorial->isOpen());
}

}  // namespace

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

TEST_F(PlayTest, HudLabelsGaugeAndMissileButton) {
    Build();
    Tick(60);
    EXPECT_EQ(dlg().textScore->text(), std::to_string(dlg().score) + "m");

    // The wallet label is written only when the wallet changes.
    dlg().textGold->SetText("as authored");
    Tick();
    EXPECT_EQ(dlg().textGold->text(), "as authored");
    record().AddGold(1234567);
    Tick();
    EXPECT_EQ(dlg().textGold->text(), "1,234,567");

    for (int i = 0; i < 4; ++i) dlg().AddTurbo(1, false);
    EXPECT_FLOAT_EQ(dlg().imgTurbo->fillAmount(), 0.5f);
    for (int i = 0; i < 4; ++i) dlg().AddTurbo(1, false);
    EXPECT_FLOAT_EQ(dlg().imgTurbo->fillAmount(), 1.0f);
    EXPECT_FALSE(dlg().isTurbo());

    EXPECT_FALSE(dlg().btnMissile->interactable());
    EXPECT_FLOAT_EQ(dlg().imgBtnMissile->color().r, 0.5f);
    dlg().AddMissile();
    EXPECT_TRUE(dlg().btnMissile->interactable());
    EXPECT_FLOAT_EQ(dlg().imgBtnMissile->color().r, 1.0f);
}

TEST_F(PlayTest, PlayCountFollowsRunsContinuesAndTheMenu) {
    GameBaseMgr* base = GameBaseMgr::Instance();
    base->OpenMainScene();
    EXPECT_EQ(base->playCount, 0);
    base->OpenPlayScene();
    Tick();  // the load happens at the end of the frame
    EXPECT_EQ(base->playCount, 1);
    UIPlayDlg* d = UIPlayDlg::instance();
    ASSERT_NE(d, nullptr);
    d->ReStart();
    d->ReStart();
    EXPECT_EQ(base->playCount, 3);
    base->OpenMainScene();
    EXPECT_EQ(base->playCount, 0);
    EXPECT_EQ(GameBaseMgr::Instance(), base);
}

}  // namespace

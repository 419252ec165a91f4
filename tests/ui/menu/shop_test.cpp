#include <cmath>

#include "engine/ui/FocusScope.h"
#include "ShopFixture.h"

namespace {

using engine::Key;
using Kind = UIShopDlg::eKIND;

TEST_F(ShopTest, OpeningCentresTheChosenItemAtFullSizeWithSmallNeighbours) {
    struct {
        Kind kind;
        std::int32_t chosen;
        float stripX;
        bool leftOn, rightOn;
    } cases[] = {
        {Kind::car, 3, -465.0f, true, true},
        {Kind::car, 0, 0.0f, false, true},
        {Kind::car, 9, -1395.0f, true, false},
        {Kind::user, 5, -775.0f, true, false},
    };
    for (const auto& c : cases) {
        engine::World::Get().Reset();
        record().Init();
        record().SetHaveCar(3);
        record().SetHaveUser(5);
        (c.kind == Kind::car ? record().carIndex : record().userIndex) = c.chosen;
        Build();
        UIShopDlg& d = shop(c.kind);
        d.Open();
        Tick();
        EXPECT_EQ(d.index(), c.chosen);
        EXPECT_FLOAT_EQ(d.stripX(), c.stripX);
        EXPECT_FLOAT_EQ(SlotScale(d, c.chosen), 1.0f);
        for (int n : {c.chosen - 1, c.chosen + 1}) {
            if (n < 0 || n >= d.itemCount()) continue;
            EXPECT_FLOAT_EQ(SlotScale(d, n), 0.5f) << n;
        }
        EXPECT_EQ(d.left->interactable(), c.leftOn) << c.chosen;
        EXPECT_EQ(d.right->interactable(), c.rightOn) << c.chosen;
        EXPECT_EQ(Shown(d.left), c.leftOn);
        EXPECT_EQ(Shown(d.right), c.rightOn);
        EXPECT_TRUE(Shown(d.btnStart));
        EXPECT_FALSE(Shown(d.btnBuy));
    }
}

TEST_F(ShopTest, ASlideMovesOneSlotAtTheSlideSpeedAndLandsExactly) {
    Build();
    cars().Open();
    cars().OnClick_right();
    // The price of the new item shows at once, before the strip arrives.
    EXPECT_EQ(cars().index(), 1);
    EXPECT_TRUE(Shown(cars().btnBuy));
    EXPECT_EQ(cars().textGold->text(), "100");
    // 155 units at 450 a second: 20.67 frames of 1/60 s.
    Tick(10);
    EXPECT_NEAR(cars().stripX(), -75.0f, 0.01f);
    // Near half way both are about half a slot out: near the small size, never below it.
    EXPECT_NEAR(SlotScale(cars(), 0), 1.0f - 75.0f / 155.0f, 0.01f);
    EXPECT_FLOAT_EQ(SlotScale(cars(), 1), 0.5f);
    // Taps during the slide play their sound but do not move the selection further.
    cars().OnClick_right();
    cars().OnClick_right();
    Tick(5);
    EXPECT_NEAR(SlotScale(cars(), 1), 1.0f - (155.0f - 112.5f) / 155.0f, 0.01f);
    Tick(5);
    EXPECT_EQ(cars().state(), UIShopDlg::eSTATE::MOVE);
    Tick();
    EXPECT_EQ(cars().state(), UIShopDlg::eSTATE::IDLE);
    EXPECT_EQ(cars().stripX(), -155.0f);
    EXPECT_EQ(cars().index(), 1);
    Tick();
    EXPECT_FLOAT_EQ(SlotScale(cars(), 1), 1.0f);

    // Back to the start, and no further: the left arrow turns off at the first item.
    cars().OnClick_left();
    Tick(25);
    EXPECT_EQ(cars().stripX(), 0.0f);
    EXPECT_FALSE(cars().left->interactable());
    cars().OnClick_left();
    Tick(25);
    EXPECT_EQ(cars().index(), 0);
    EXPECT_EQ(cars().stripX(), 0.0f);
}

TEST_F(ShopTest, BuyingNeedsTheWholePriceAndSavesAtOnce) {
    struct {
        Kind kind;
        std::int32_t index;
        std::int64_t gold;
        bool bought;
        std::int64_t left;
    } cases[] = {
        {Kind::car, 2, 300, true, 0},   {Kind::car, 2, 299, false, 299},  {Kind::car, 1, 1000, true, 900},
        {Kind::user, 1, 300, true, 0},  {Kind::user, 2, 799, false, 799}, {Kind::user, 2, 800, true, 0},
        {Kind::user, 5, 2300, true, 0},
    };
    for (const auto& c : cases) {
        engine::World::Get().Reset();
        record().Init();
        std::filesystem::remove(dir() / "gamedata.bytes");
        record().SetGold(c.gold);
        CountingCloud* cloud = AttachCloud();
        Build();
        UIShopDlg& d = shop(c.kind);
        d.Open();
        d.SetPosIndex(c.index);
        Tick();
        ASSERT_TRUE(Locked(d, c.index));
        d.OnClick_Buy();
        Tick();
        EXPECT_EQ(d.IsOwned(c.index), c.bought) << c.index << " with " << c.gold;
        EXPECT_EQ(record().getGold(), c.left);
        EXPECT_EQ(Locked(d, c.index), !c.bought);
        EXPECT_EQ(Shown(d.btnStart), c.bought);
        EXPECT_EQ(Shown(d.btnBuy), !c.bought);
        EXPECT_EQ(d.textWallet->text(), std::to_string(c.left));
        // A purchase is reported to game services (the owned counts earn achievements).
        EXPECT_EQ(cloud->scoreReports, c.bought ? 1 : 0);
        // Buying chooses nothing: only the start button does.
        EXPECT_EQ(record().carIndex, 0);
        EXPECT_EQ(record().userIndex, 0);
        const GameDataManagement file = stored();
        EXPECT_EQ(std::filesystem::exists(dir() / "gamedata.bytes"), c.bought);
        if (c.bought) {
            EXPECT_TRUE(c.kind == Kind::car ? file.IsHaveCar(c.index) : file.IsHaveUser(c.index));
            EXPECT_EQ(file.getGold(), c.left);
        }
    }
}

TEST_F(ShopTest, StartSavesTheChoiceThenFadesIntoTheRun) {
    record().SetHaveCar(4);
    record().SetHaveUser(2);
    record().carIndex = 4;
    Build();
    users().Open();
    users().SetPosIndex(2);
    users().OnClick_Start();
    // On the file before the fade has even begun to cover the screen.
    const GameDataManagement file = stored();
    EXPECT_EQ(file.userIndex, 2);
    EXPECT_EQ(file.carIndex, 4);
    EXPECT_EQ(playLoads, 0);
    // No second start or purchase while the screen fades.
    Press(Key::Enter);
    const std::int32_t plays = GameBaseMgr::Instance()->playCount;
    for (int i = 0; i < 120 && playLoads == 0; ++i) Tick();
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameBaseMgr::Instance()->playCount, plays + 1);
    EXPECT_EQ(record().userIndex, 2);
    EXPECT_EQ(record().carIndex, 4);
}

TEST_F(ShopTest, ADamagedChoiceFallsBackToAnOwnedItem) {
    struct {
        Kind kind;
        std::int32_t stored;
        std::int32_t shown;
    } cases[] = {
        {Kind::car, -1, 0}, {Kind::car, 10, 0}, {Kind::car, 99999, 0}, {Kind::car, 5, 0}, {Kind::car, 6, 6},
        {Kind::car, 3, 3},  {Kind::user, 6, 0}, {Kind::user, -7, 0},   {Kind::user, 4, 0}, {Kind::user, 1, 1},
    };
    for (const auto& c : cases) {
        engine::World::Get().Reset();
        record().Init();
        record().SetHaveCar(3);
        record().SetHaveUser(1);
        (c.kind == Kind::car ? record().carIndex : record().userIndex) = c.stored;
        Build();
        // Mended as the menu wakes, so a run started from the menu gets an owned item too.
        EXPECT_EQ(c.kind == Kind::car ? record().carIndex : record().userIndex, c.shown) << c.stored;
        UIShopDlg& d = shop(c.kind);
        d.Open();
        Tick();
        EXPECT_EQ(d.index(), c.shown) << c.stored;
        EXPECT_FLOAT_EQ(d.stripX(), -155.0f * static_cast<float>(c.shown));
        EXPECT_TRUE(Shown(d.btnStart));
    }
}

TEST_F(ShopTest, ClosingMidSlideReopensOnTheChosenItem) {
    record().SetHaveCar(1);
    record().carIndex = 1;
    Build();
    cars().Open();
    cars().OnClick_right();  // toward car 2, not chosen
    Tick(6);
    ASSERT_EQ(cars().state(), UIShopDlg::eSTATE::MOVE);
    cars().Close();
    EXPECT_EQ(cars().state(), UIShopDlg::eSTATE::IDLE);
    cars().Open();
    Tick();
    EXPECT_EQ(cars().index(), 1);
    EXPECT_FLOAT_EQ(cars().stripX(), -155.0f);
    Tick(30);
    EXPECT_FLOAT_EQ(cars().stripX(), -155.0f);
    EXPECT_TRUE(Shown(cars().btnStart));
}

TEST_F(ShopTest, KeysSlideBuyAndStartLikeTheButtons) {
    record().SetGold(100);
    Build();
    cars().Open();
    Tick(30);  // a shop takes no key for its first half second
    EXPECT_EQ(cars().focus->focused(), cars().btnStart.get());
    Press(Key::Right);
    Tick(25);
    EXPECT_EQ(cars().index(), 1);
    EXPECT_EQ(cars().focus->focused(), cars().btnBuy.get());
    Press(Key::Enter);
    EXPECT_TRUE(cars().IsOwned(1));
    EXPECT_EQ(record().getGold(), 0);
    EXPECT_EQ(cars().focus->focused(), cars().btnStart.get());
    Press(Key::A);  // the letter keys steer on the road, so they slide here too
    Tick(25);
    EXPECT_EQ(cars().index(), 0);
    Press(Key::D);
    Tick(25);
    Press(Key::Enter);  // the gamepad's A arrives as Enter too
    EXPECT_EQ(record().carIndex, 1);
    EXPECT_EQ(stored().carIndex, 1);
}

TEST_F(ShopTest, NamesAndBonusesComeFromTheTable) {
    Build();
    cars().Open();
    struct {
        std::int32_t index;
        const char* name;
        const char* info;
    } cases[] = {{0, "Runner", "Owned"}, {6, "Turbo GT", "Turbo lasts longer"}, {9, "Gold Cab", "Double gold"},
                 {2, "Tank", ""}};
    for (const auto& c : cases) {
        cars().SetPosIndex(c.index);
        EXPECT_EQ(cars().textName->text(), c.name);
        EXPECT_EQ(cars().textInfo->text(), c.info);
    }
    users().Open();
    users().SetPosIndex(3);
    EXPECT_EQ(users().textName->text(), "Sunny");
    EXPECT_EQ(users().textGold->text(), "1,300");
}

}  // namespace

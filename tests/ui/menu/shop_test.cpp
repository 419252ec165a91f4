#include <algorithm>
#include <cmath>

#include "engine/ui/FocusScope.h"
#include "framework/AccessSettings.h"
#include "framework/CuePalette.h"
#include "ShopFixture.h"

namespace {

using engine::Key;
using Kind = UIShopDlg::eKIND;

TEST_F(ShopTest, OpeningCentresTheChosenItemAtFullSizeWithSmallNeighbours) {
    struct {
        Kind kind;
        std::int32_t chosen;
        // One slot is 155 units wide, so car 3 gives 3 * -155 = -465.
        float stripX;
        // An arrow is on while there is an item on its side. Car 9 and user 5 are the last of
        // their lists, so the right arrow is off there.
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
        // Start is expected for car 9 too, although only car 3 is granted above: a car can count
        // as owned without a SetHaveCar call here.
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
    Tick(11);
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

// The player's presses, two frames apart, arrive while the strip is still sliding.
TEST_F(ShopTest, EveryPressMovesOneItemEvenDuringASlide) {
    struct {
        Kind kind;
        std::int32_t from;
        const char* keys;  // L and R
        int gap;           // frames between presses
        std::int32_t lands;
    } cases[] = {
        {Kind::car, 9, "LLLLLLLLL", 2, 0},  {Kind::car, 0, "RRR", 1, 3},     {Kind::car, 2, "LLLLL", 3, 0},
        {Kind::user, 0, "RRRRRRRRR", 2, 5}, {Kind::car, 3, "RRRRLL", 4, 5}, {Kind::car, 5, "LRLRL", 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        engine::World::Get().Reset();
        Build();
        UIShopDlg& d = shop(c.kind);
        d.Open();
        d.SetPosIndex(c.from);
        Tick(30);  // a shop takes no key for its first half second
        for (const char* k = c.keys; *k; ++k) {
            Press(*k == 'L' ? Key::Left : Key::Right);
            Tick(c.gap - 1);
        }
        EXPECT_EQ(d.index(), c.lands);
        // However far the presses took it, the strip lands as soon as one step would.
        Tick(22);
        EXPECT_EQ(d.state(), UIShopDlg::eSTATE::IDLE);
        EXPECT_EQ(d.stripX(), -155.0f * static_cast<float>(c.lands));
        EXPECT_EQ(d.index(), c.lands);
    }
}

TEST_F(ShopTest, BuyingNeedsTheWholePriceChoosesTheItemAndSavesAtOnce) {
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
        // Buying chooses the item, in this kind only; the card wears the mark, the old one not.
        const std::int32_t chosen = c.bought ? c.index : 0;
        EXPECT_EQ(record().carIndex, c.kind == Kind::car ? chosen : 0);
        EXPECT_EQ(record().userIndex, c.kind == Kind::user ? chosen : 0);
        EXPECT_EQ(ChosenMark(d, c.index), c.bought);
        EXPECT_EQ(ChosenMark(d, 0), !c.bought);
        const GameDataManagement file = stored();
        EXPECT_EQ(std::filesystem::exists(dir() / "gamedata.bytes"), c.bought);
        if (c.bought) {
            EXPECT_TRUE(c.kind == Kind::car ? file.IsHaveCar(c.index) : file.IsHaveUser(c.index));
            EXPECT_EQ(file.getGold(), c.left);
            EXPECT_EQ(c.kind == Kind::car ? file.carIndex : file.userIndex, c.index);
            EXPECT_EQ(c.kind == Kind::car ? file.userIndex : file.carIndex, 0);
        }
    }
}

// The fault a player met: the tank bought, then the character shop's start drove the old car.
TEST_F(ShopTest, TheBoughtCarIsTheOneTheCharacterShopStartsWith) {
    record().SetGold(300);
    Build();
    cars().Open();
    cars().SetPosIndex(2);
    cars().OnClick_Buy();
    cars().Close();
    cars().Open();  // opens on the bought car, with its mark
    EXPECT_EQ(cars().index(), 2);
    EXPECT_TRUE(ChosenMark(cars(), 2));
    users().Open();
    EXPECT_TRUE(ChosenMark(users(), 0));
    users().OnClick_Start();
    const GameDataManagement file = stored();
    EXPECT_EQ(file.carIndex, 2);
    EXPECT_EQ(file.userIndex, 0);
}

TEST_F(ShopTest, TooLittleGoldSaysSoShakesAndSpendsNothing) {
    struct {
        Kind kind;
        std::int32_t index;
        bool reducedMotion;
        AccessSettings::Palette palette;
    } cases[] = {
        {Kind::car, 3, false, AccessSettings::Palette::normal},
        {Kind::user, 2, false, AccessSettings::Palette::deuteranopia},
        {Kind::car, 9 - 1, true, AccessSettings::Palette::tritanopia},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        engine::World::Get().Reset();
        record().Init();
        std::filesystem::remove(dir() / "gamedata.bytes");
        record().SetGold(299);
        AccessSettings s = AccessSettings::Current();
        s.reducedMotion = c.reducedMotion;
        s.palette = c.palette;
        AccessSettings::Apply(s);
        Build();
        UIShopDlg& d = shop(c.kind);
        d.Open();
        d.SetPosIndex(c.index);
        Tick();
        const engine::Color gold = d.textGold->color();
        const float restX = d.btnBuy->transform()->localPosition().x;
        d.OnClick_Buy();
        EXPECT_EQ(record().getGold(), 299);
        EXPECT_FALSE(d.IsOwned(c.index));
        EXPECT_FALSE(std::filesystem::exists(dir() / "gamedata.bytes"));
        EXPECT_EQ(record().carIndex, 0);
        EXPECT_EQ(record().userIndex, 0);
        // Said three ways: the line, the price's colour, and (motion allowed) a shake.
        ASSERT_TRUE(d.textNotice->gameObject()->activeInHierarchy());
        EXPECT_EQ(d.textNotice->text(), "Not enough gold");
        EXPECT_EQ(d.textGold->color(), CueColor(Cue::Warning, c.palette, false));
        EXPECT_EQ(d.textNotice->color(), CueColor(Cue::Warning, c.palette, false));
        float widest = 0.0f;
        for (int i = 0; i < 12; ++i) {
            Tick();
            widest = std::max(widest, std::abs(d.btnBuy->transform()->localPosition().x - restX));
        }
        if (c.reducedMotion)
            EXPECT_EQ(widest, 0.0f);
        else
            EXPECT_GT(widest, 5.0f);
        // Then it all settles back: the button where it stood, the price in its own colour.
        Tick(120);
        EXPECT_EQ(d.btnBuy->transform()->localPosition().x, restX);
        EXPECT_FALSE(d.textNotice->gameObject()->activeInHierarchy());
        EXPECT_EQ(d.textGold->color(), gold);
        EXPECT_TRUE(d.isOpen());
    }
    AccessSettings::Apply(AccessSettings{});
}

TEST_F(ShopTest, TheWarningLeavesWithTheItemItWasAbout) {
    Build();
    cars().Open();
    cars().SetPosIndex(4);
    Tick(30);  // a shop takes no key for its first half second
    const engine::Color gold = cars().textGold->color();
    cars().OnClick_Buy();
    ASSERT_TRUE(cars().isWarning());
    Press(Key::Right);
    EXPECT_FALSE(cars().isWarning());
    EXPECT_FALSE(cars().textNotice->gameObject()->activeInHierarchy());
    EXPECT_EQ(cars().textGold->color(), gold);
    EXPECT_EQ(cars().textGold->text(), "900");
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
    // Taken after the start click, so the single increase expected below has to come while the
    // fade runs.
    const std::int32_t plays = GameBaseMgr::Instance()->playCount;
    // Gives up after 120 frames, two seconds at 1/60 s, so a fade that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 120 && playLoads == 0; ++i) Tick();
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameBaseMgr::Instance()->playCount, plays + 1);
    EXPECT_EQ(record().userIndex, 2);
    EXPECT_EQ(record().carIndex, 4);
}

// A stored choice can be bad in two ways: outside the list (car 10 is one past the last index,
// user 6 likewise) or inside it but not owned (car 5, user 4). Both fall back to item 0, while an
// owned choice is left alone.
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
    // 6 frames move 45 units, leaving the strip at -200, between cars 1 and 2.
    Tick(6);
    ASSERT_EQ(cars().state(), UIShopDlg::eSTATE::MOVE);
    cars().Close();
    EXPECT_EQ(cars().state(), UIShopDlg::eSTATE::IDLE);
    cars().Open();
    Tick();
    EXPECT_EQ(cars().index(), 1);
    EXPECT_FLOAT_EQ(cars().stripX(), -155.0f);
    // Time enough for 225 units of travel, so a slide that survived the closing would show here.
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

// The strip under the pointer, in canvas units: one slot distance is 155 x 2.2 = 341 of them.
TEST_F(ShopTest, DraggingAndFlickingTheStripMoveIt) {
    constexpr float kSlot = 155.0f * 2.2f;
    struct {
        const char* what;
        std::int32_t from;
        float dx;    // canvas units, + moves the strip right (toward the first items)
        int ticks;   // the swipe's length
        int settle;  // frames held still before letting go
        std::int32_t landsAtLeast, landsAtMost;
    } cases[] = {
        {"slow drag past half a slot lands on the next", 0, -0.7f * kSlot, 40, 10, 1, 1},
        {"slow drag of two slots", 1, -2.2f * kSlot, 60, 10, 3, 3},
        {"slow drag short of half a slot falls back", 4, 0.3f * kSlot, 30, 10, 4, 4},
        {"a quick short flick goes one on", 4, 0.25f * kSlot, 3, 0, 3, 3},
        {"a quick long flick carries on", 1, -1.0f * kSlot, 3, 0, 3, 9},
        {"pulled past the first item it comes back", 0, 1.5f * kSlot, 20, 10, 0, 0},
        {"flicked past the last item it stops there", 8, -1.0f * kSlot, 2, 0, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        Build();
        cars().Open();
        cars().SetPosIndex(c.from);
        Tick();
        const engine::Vector2 mid = StripMiddle(cars());
        Pointer(mid, true, true);
        for (int i = 1; i <= c.ticks; ++i)
            Pointer({mid.x + c.dx * static_cast<float>(i) / static_cast<float>(c.ticks), mid.y}, true);
        EXPECT_TRUE(cars().isDragging());
        // The strip follows the pointer while held (within the pull allowed past the ends).
        const float reached = static_cast<float>(c.from) - c.dx / kSlot;
        if (reached > -0.3f && reached < 9.3f) {
            EXPECT_NEAR(cars().stripX(), -155.0f * static_cast<float>(c.from) + c.dx / 2.2f, 0.5f);
        }
        for (int i = 0; i < c.settle; ++i) Pointer({mid.x + c.dx, mid.y}, true);
        Pointer({mid.x + c.dx, mid.y}, false, false, true);
        EXPECT_FALSE(cars().isDragging());
        Tick(40);
        EXPECT_GE(cars().index(), c.landsAtLeast);
        EXPECT_LE(cars().index(), c.landsAtMost);
        EXPECT_EQ(cars().state(), UIShopDlg::eSTATE::IDLE);
        EXPECT_EQ(cars().stripX(), -155.0f * static_cast<float>(cars().index()));
        EXPECT_EQ(playLoads, 0);  // a drag that ends on a button presses nothing
    }
}

TEST_F(ShopTest, AShortDragIsATapOnTheCardUnderIt) {
    constexpr float kSlot = 155.0f * 2.2f;
    record().SetGold(5000);
    Build();
    cars().Open();
    cars().SetPosIndex(3);
    Tick();
    const engine::Vector2 mid = StripMiddle(cars());
    // The middle card: nothing is bought, nothing moves.
    Swipe(mid, 8.0f, 2);
    Tick(30);
    EXPECT_EQ(cars().index(), 3);
    EXPECT_EQ(record().getGold(), 5000);
    // The right neighbour's card peeking in at the side (clear of the arrow) slides in.
    Swipe({mid.x + kSlot * 0.62f, mid.y - 200.0f}, -6.0f, 3);
    EXPECT_EQ(cars().index(), 4);
    Tick(30);
    EXPECT_EQ(cars().stripX(), -620.0f);
    // A press that wanders off the strip before it is let go is no tap.
    Pointer({mid.x - kSlot * 0.62f, mid.y - 200.0f}, true, true);
    Pointer({mid.x - kSlot * 0.62f, mid.y - 900.0f}, true);
    Pointer({mid.x - kSlot * 0.62f, mid.y - 900.0f}, false, false, true);
    Tick(30);
    EXPECT_EQ(cars().index(), 4);
    EXPECT_FALSE(cars().IsOwned(4));
    // A press on an arrow over the strip is the arrow's: dragged off, it neither clicks nor drags.
    const engine::UiRect arrow = cars().right->GetComponent<engine::RectTransform>()->canvasRect();
    const engine::Vector2 onArrow{arrow.x + arrow.w / 2, arrow.y + arrow.h / 2};
    Swipe(onArrow, -kSlot, 10);
    EXPECT_FALSE(cars().isDragging());
    Tick(30);
    EXPECT_EQ(cars().index(), 4);
    EXPECT_EQ(cars().stripX(), -620.0f);
    Swipe(onArrow, 0.0f, 1);
    EXPECT_EQ(cars().index(), 5);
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
        // Car 2 comes after car 9, so its empty text also proves that the previous bonus line is
        // cleared.
        EXPECT_EQ(cars().textInfo->text(), c.info);
    }
    users().Open();
    users().SetPosIndex(3);
    EXPECT_EQ(users().textName->text(), "Sunny");
    EXPECT_EQ(users().textGold->text(), "1,300");
}

}  // namespace

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/FocusScope.h"

namespace {

using engine::UiRect;
using engine::Vector2;
using engine::focus_nav::Nearest;

constexpr Vector2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

// A menu laid out as the game's is: a wide button over two rows of pairs over a wide one, and
// a small one up in the corner (x, y: bottom-left corner; y up).
const std::vector<UiRect> kMenu = {
    {130, 660, 460, 140},  // 0 wide top
    {30, 470, 320, 150},   // 1 pair left
    {370, 470, 320, 150},  // 2 pair right
    {30, 340, 320, 100},   // 3 second pair left
    {370, 340, 320, 100},  // 4 second pair right
    {80, 150, 560, 104},   // 5 wide bottom
    {470, 1180, 230, 70},  // 6 corner
};

// A settings page: rows of [-] [+] steppers on the right, and a last row with a button on
// each side, its left one standing where no stepper is.
const std::vector<UiRect> kPage = {
    {368, 1000, 88, 88},  // 0 row 1 minus
    {584, 1000, 88, 88},  // 1 row 1 plus
    {368, 908, 88, 88},   // 2 row 2 minus
    {584, 908, 88, 88},   // 3 row 2 plus
    {60, 540, 280, 88},   // 4 last row left
    {355, 540, 330, 88},  // 5 last row right
    {368, 632, 88, 88},   // 6 the row above the last, minus
};

TEST(FocusNavigation, StepsToTheNearestRowOrColumnAndNeverAcrossTheScreen) {
    struct Case {
        const char* what;
        const std::vector<UiRect>& layout;
        int from;
        Vector2 dir;
        int want;
    } cases[] = {
        {"down from the wide button: the row just below, not the wide one further down", kMenu, 0, kDown, 1},
        {"down a column", kMenu, 2, kDown, 4},
        {"down from a pair onto the wide one", kMenu, 3, kDown, 5},
        {"up from the wide bottom: the nearest row", kMenu, 5, kUp, 3},
        {"across a pair", kMenu, 1, kRight, 2},
        {"beside the wide top lies nothing: the pair is below it", kMenu, 0, kRight, -1},
        {"up to the corner button over it", kMenu, 0, kUp, 6},
        {"down from the corner: the wide top before the pair it also overlaps", kMenu, 6, kDown, 0},
        {"nothing beside the wide bottom", kMenu, 5, kLeft, -1},
        {"along a row of steppers", kPage, 1, kLeft, 0},
        {"left of a minus stepper: not the button rows below", kPage, 2, kLeft, -1},
        {"down the steppers' column", kPage, 0, kDown, 2},
        {"up from the far left button to the row just above it", kPage, 4, kUp, 6},
        {"down from a stepper onto the button under it", kPage, 3, kDown, 5},
        {"along the last row", kPage, 5, kLeft, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Nearest(c.layout[static_cast<std::size_t>(c.from)], c.dir, c.layout), c.want) << c.what;
    }
}

TEST(FocusNavigation, WeighsTheGapAheadAgainstTheOffsetAside) {
    const UiRect from{300, 500, 120, 80};
    struct Case {
        const char* what;
        std::vector<UiRect> candidates;
        int want;
    } cases[] = {
        {"in line beats a little nearer but off to the side", {{440, 380, 120, 80}, {300, 360, 120, 80}}, 1},
        {"a nearer row beats one more in line", {{420, 400, 120, 80}, {300, 200, 120, 80}}, 0},
        {"touching buttons still count as next to each other", {{300, 440, 120, 80}}, 0},
        {"one overlapping by more than a quarter does not", {{300, 460, 120, 80}}, -1},
        {"level with it is not below it", {{500, 500, 120, 80}}, -1},
        {"equal costs go to the first", {{200, 380, 120, 80}, {400, 380, 120, 80}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Nearest(from, kDown, c.candidates), c.want) << c.what;
}

// A focus scope over a column of three buttons with one to the right of the middle one.
class FocusMemoryTest : public UiTest {
protected:
    engine::FocusScope* scope = nullptr;
    engine::Button *top = nullptr, *middle = nullptr, *bottom = nullptr, *side = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject* root = Element("menu", {0, 0}, {0, 0}, {720, 1280});
        root->GetComponent<engine::RectTransform>()->Stretch();
        scope = root->AddComponent<engine::FocusScope>();
        top = MakeButton("top", {160, 900}, {300, 100}, root->transform());
        middle = MakeButton("middle", {160, 700}, {300, 100}, root->transform());
        side = MakeButton("side", {560, 700}, {200, 100}, root->transform());
        bottom = MakeButton("bottom", {160, 500}, {300, 100}, root->transform());
        scope->preferred = {engine::Ref<engine::Selectable>(top)};
        Frames(1);
    }
    static void Key1(engine::Key k) {
        engine::InputCommand cmd;
        cmd.Press(k);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    // A dialog of one button opened over the menu, as its own scope.
    engine::GameObject* Dialog(const char* name) {
        engine::GameObject* d = Element(name, {0, 0}, {0, 0}, {720, 1280});
        d->AddComponent<engine::FocusScope>();
        MakeButton("ok", {360, 640}, {200, 100}, d->transform());
        d->SetActive(false);
        return d;
    }
};

TEST_F(FocusMemoryTest, TheOppositeArrowReturnsWhereTheLastStepCameFrom) {
    ASSERT_TRUE(scope->Focus(side));
    Key1(engine::Key::Up);  // the top button is up and to the left
    ASSERT_EQ(scope->focused(), top);
    Key1(engine::Key::Down);  // geometry alone would say the middle one
    EXPECT_EQ(scope->focused(), side);
    Key1(engine::Key::Up);
    Key1(engine::Key::Down);
    EXPECT_EQ(scope->focused(), side) << "back and forth, as often as pressed";

    // Only the step just taken is remembered.
    Key1(engine::Key::Left);
    ASSERT_EQ(scope->focused(), middle);
    Key1(engine::Key::Up);
    Key1(engine::Key::Down);
    EXPECT_EQ(scope->focused(), middle);
    ASSERT_TRUE(scope->Focus(side));
    Key1(engine::Key::Up);
    scope->Focus(top);  // set from outside: the way back is forgotten
    Key1(engine::Key::Down);
    EXPECT_EQ(scope->focused(), middle);

    // A way back to a button gone meanwhile falls to the geometry.
    ASSERT_TRUE(scope->Focus(side));
    Key1(engine::Key::Up);
    side->SetInteractable(false);
    Key1(engine::Key::Down);
    EXPECT_EQ(scope->focused(), middle);
}

TEST_F(FocusMemoryTest, AClosingDialogHandsTheFocusBackToWhatOpenedIt) {
    engine::GameObject* dialog = Dialog("dialog");
    ASSERT_TRUE(scope->Focus(bottom));
    dialog->SetActive(true);
    Frames(1);
    EXPECT_EQ(engine::FocusScope::Top(), dialog->GetComponent<engine::FocusScope>());
    dialog->SetActive(false);
    EXPECT_EQ(scope->focused(), bottom);

    // Also when the menu switched its own scope off while the dialog stood over it.
    ASSERT_TRUE(scope->Focus(side));
    dialog->SetActive(true);
    scope->SetEnabled(false);
    Frames(2);
    dialog->SetActive(false);
    scope->SetEnabled(true);
    EXPECT_EQ(scope->focused(), side);

    // A scope switched off and on with nothing over it starts afresh, on its first choice.
    scope->SetEnabled(false);
    scope->SetEnabled(true);
    EXPECT_EQ(scope->focused(), top);

    // Dialogs over dialogs unwind one by one.
    engine::GameObject* inner = Dialog("inner");
    ASSERT_TRUE(scope->Focus(middle));
    dialog->SetActive(true);
    engine::Selectable* ok = dialog->GetComponent<engine::FocusScope>()->focused();
    inner->SetActive(true);
    inner->SetActive(false);
    EXPECT_EQ(dialog->GetComponent<engine::FocusScope>()->focused(), ok);
    dialog->SetActive(false);
    EXPECT_EQ(scope->focused(), middle);
}

// The pointer and the keys share one focus, and the frame shows where the keys act.
TEST_F(FocusMemoryTest, ATapFocusesItsButtonAndOnlyTheTopScopeShowsItsFrame) {
    engine::GameObject* frame = Element("frame", {0, 0}, {0, 0}, {10, 10}, scope->transform());
    scope->highlight = frame->GetComponent<engine::RectTransform>();
    Tap(250, 550);  // the bottom button
    EXPECT_EQ(scope->focused(), bottom);
    Frames(1);
    EXPECT_TRUE(frame->activeSelf());

    engine::GameObject* dialog = Dialog("dialog");
    dialog->SetActive(true);
    Frames(1);
    EXPECT_FALSE(frame->activeSelf()) << "no frame under the dialog";
    dialog->SetActive(false);
    Frames(1);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_EQ(scope->focused(), bottom);
}

}  // namespace

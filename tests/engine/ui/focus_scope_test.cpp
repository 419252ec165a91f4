#include <string>

#include "UiFixture.h"
#include "engine/ui/FocusScope.h"

namespace {

using engine::Key;

// A dialog of three buttons: two side by side at the bottom, one wide above them.
class FocusTest : public UiTest {
protected:
    engine::GameObject* root = nullptr;
    engine::FocusScope* scope = nullptr;
    engine::Button *left = nullptr, *right = nullptr, *top = nullptr;
    std::string clicked;

    void SetUp() override {
        UiTest::SetUp();
        root = Element("dialog", {0, 0}, {0, 0}, {720, 1280});
        root->GetComponent<engine::RectTransform>()->Stretch();
        scope = root->AddComponent<engine::FocusScope>();
        left = MakeButton("left", {100, 100}, {200, 80}, root->transform());
        right = MakeButton("right", {400, 100}, {200, 80}, root->transform());
        top = MakeButton("top", {200, 300}, {300, 80}, root->transform());
        for (engine::Button* b : {left, right, top})
            b->onClick.AddListener([this, b] { clicked += b->gameObject()->name() + ";"; });
        auto* frame = Element("frame", {0, 0}, {0, 0}, {10, 10}, root->transform());
        scope->highlight = frame->GetComponent<engine::RectTransform>();
    }
    static void Key1(Key k) {
        engine::InputCommand cmd;
        cmd.Press(k);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
};

TEST_F(FocusTest, ArrowsMoveAmongInteractableButtonsAndEnterPressesTheFocusedOne) {
    scope->preferred = {engine::Ref<engine::Selectable>(right)};
    engine::World::Get().Tick();
    EXPECT_EQ(scope->focused(), right);
    // The frame rings the focused button.
    const engine::UiRect ring = scope->highlight->canvasRect(), r = right->GetComponent<engine::RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(ring.x, r.x - scope->highlightMargin);
    EXPECT_FLOAT_EQ(ring.w, r.w + 2 * scope->highlightMargin);

    Key1(Key::Left);
    EXPECT_EQ(scope->focused(), left);
    Key1(Key::Up);
    EXPECT_EQ(scope->focused(), top);
    Key1(Key::Up);  // nothing above: stays
    EXPECT_EQ(scope->focused(), top);

    left->SetInteractable(false);
    Key1(Key::S);  // down, and the dead button is passed over
    EXPECT_EQ(scope->focused(), right);
    Key1(Key::Enter);
    EXPECT_EQ(clicked, "right;");
    // The keys the dialog used are gone for the rest of the tick.
    EXPECT_FALSE(engine::Input::GetKeyDown(Key::Enter));

    // A focused button that goes away hands the focus to the nearest one left.
    right->gameObject()->SetActive(false);
    EXPECT_EQ(scope->focused(), top);
}

// The newest open dialog owns the keys; shortcuts under it are quiet; a dialog that reads its
// keys itself keeps them from everything beneath it without consuming them.
TEST_F(FocusTest, TheNewestDialogOwnsTheKeys) {
    auto* hud = MakeButton("hud", {600, 1100}, {80, 80});
    int fired = 0;
    hud->shortcut = Key::Space;
    hud->onClick.AddListener([&fired] { ++fired; });
    root->SetActive(false);
    Key1(Key::Space);
    EXPECT_EQ(fired, 1);

    root->SetActive(true);
    Key1(Key::Space);
    EXPECT_EQ(fired, 1);
    Key1(Key::Enter);
    EXPECT_EQ(clicked.size(), std::string("left;").size());

    engine::GameObject* over = Element("over", {0, 0}, {0, 0}, {720, 1280});
    auto* passive = over->AddComponent<engine::FocusScope>();
    passive->handlesKeys = false;
    MakeButton("overButton", {100, 600}, {200, 80}, over->transform());
    EXPECT_EQ(engine::FocusScope::Top(), passive);
    clicked.clear();
    engine::InputCommand cmd;
    cmd.Press(Key::Enter);
    engine::Input::Submit(cmd);
    engine::World::Get().Tick();
    EXPECT_EQ(clicked, "");
    EXPECT_TRUE(engine::Input::GetKeyDown(Key::Enter));  // left for the advert's own code
    over->SetActive(false);
    EXPECT_EQ(engine::FocusScope::Top(), scope);
}

}  // namespace

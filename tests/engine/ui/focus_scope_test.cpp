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
    EXPECT_FALSE(engine::Input::GetKeyDown(Key::Space)) << "the press was the shortcut's alone";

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

// Only the confirm key presses the focused button; the road's keys (fire, pause, mute, restart,
// the back key) leave it alone, and the arrows only move the focus.
TEST_F(FocusTest, OnlyTheConfirmKeyPressesTheFocusedButton) {
    scope->preferred = {engine::Ref<engine::Selectable>(left)};
    engine::World::Get().Tick();
    const struct {
        Key key;
        bool presses;
    } cases[] = {{Key::Space, false}, {Key::P, false}, {Key::M, false}, {Key::R, false},
                 {Key::Escape, false}, {Key::F11, false}, {Key::Enter, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::KeyName(c.key));
        clicked.clear();
        Key1(c.key);
        EXPECT_EQ(clicked, c.presses ? "left;" : "");
        EXPECT_EQ(scope->focused(), left);
    }
}

// Opens its dialog from its Update when asked, as the play screen opens the result dialog.
struct Opener : engine::Behaviour {
    engine::GameObject* dialog = nullptr;
    bool openNow = false;
    void Update() override {
        if (openNow && dialog) dialog->SetActive(true);
        openNow = false;
    }
};

// A dialog that opens under the player's hands: a press from before it opened does nothing in
// it, and one within its lock does nothing either, by key, shortcut or pointer; the first press
// after the lock does what it says.
TEST_F(FocusTest, APressFromBeforeTheDialogOrWithinItsLockDoesNothing) {
    scope->inputLockSeconds = 0.5f;  // 30 ticks
    right->shortcut = Key::R;
    auto* hud = MakeButton("hud", {600, 1100}, {80, 80});
    hud->shortcut = Key::P;
    hud->onClick.AddListener([this] { root->SetActive(true); });
    auto* opener = engine::GameObject::Create("game")->AddComponent<Opener>();
    opener->dialog = root;
    // The canvas reads the keys after the game's Update, so a dialog the game opens in a tick
    // is up when that tick's keys are handed out.
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
    const engine::UiRect r = left->GetComponent<engine::RectTransform>()->canvasRect();
    const float leftX = r.x + r.w / 2, leftY = 1280.0f - (r.y + r.h / 2);
    auto tick = [](engine::InputCommand cmd) {
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    };
    enum class Act { Confirm, HeldConfirm, Shortcut, Tap };
    const struct {
        const char* what;
        Act act;
        int ticksAfterOpening;  // when the press comes; 0 is the tick that opened the dialog
        const char* clicks;
        bool byTheGame = false;  // opened by the game's Update rather than by a HUD shortcut
    } cases[] = {
        {"confirm in the tick the game opens it", Act::Confirm, 0, "", true},
        {"confirm in the tick a shortcut opens it", Act::Confirm, 0, ""},
        {"confirm held from before, past the lock", Act::HeldConfirm, 40, ""},
        {"confirm within the lock", Act::Confirm, 29, ""},
        {"shortcut within the lock", Act::Shortcut, 10, ""},
        {"tap within the lock", Act::Tap, 10, ""},
        {"confirm once the lock is over", Act::Confirm, 30, "left;"},
        {"shortcut once the lock is over", Act::Shortcut, 30, "right;"},
        {"tap once the lock is over", Act::Tap, 30, "left;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->SetActive(false);
        scope->preferred = {engine::Ref<engine::Selectable>(left)};
        Frames(1);
        clicked.clear();
        engine::InputCommand open;
        if (c.byTheGame) opener->openNow = true;
        else open.Press(Key::P);
        if (c.act == Act::HeldConfirm || c.ticksAfterOpening == 0) open.Press(Key::Enter);
        tick(open);
        ASSERT_TRUE(root->activeSelf());
        for (int t = 1; t < c.ticksAfterOpening; ++t) {
            engine::InputCommand hold;
            if (c.act == Act::HeldConfirm) hold.Hold(Key::Enter);
            tick(hold);
        }
        engine::InputCommand press;
        if (c.act == Act::Confirm && c.ticksAfterOpening > 0) press.Press(Key::Enter);
        if (c.act == Act::HeldConfirm) press.Hold(Key::Enter);
        if (c.act == Act::Shortcut) press.Press(Key::R);
        if (c.act == Act::Tap) {
            press.pointerX = leftX, press.pointerY = leftY;
            press.pointerDown = press.pointerPressed = true;
        }
        if (c.ticksAfterOpening > 0) tick(press);
        engine::InputCommand release;
        release.pointerX = leftX, release.pointerY = leftY;
        release.pointerReleased = c.act == Act::Tap;
        tick(release);
        EXPECT_EQ(clicked, c.clicks);
    }
}

}  // namespace

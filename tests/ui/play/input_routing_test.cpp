// Which press reaches which button on the play screen. The road's keys never press a dialog's
// button; a key from before a dialog does nothing in it; the result dialog, which spends gold,
// takes nothing for its first half second; only Enter, the pad's A and the pointer press the
// focused button; and no button of the road ever wears the focus frame's gold.
#include <string>
#include <vector>

#include "game/ResultFixture.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "ui/play/UIDialog.h"

namespace {

using engine::InputCommand;
using engine::Key;

constexpr int kLockTicks = 30;  // the result dialog's half second

class InputRoutingTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        engine::InputBindings::Reload();  // the defaults: this test's folder holds no key file
    }
    static void TickWith(const InputCommand& cmd) {
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    // One tick of a key held through (`press`: it goes down this tick) or let go.
    static void TickKey(Key k, bool held, bool press) {
        InputCommand cmd;
        if (press) cmd.Press(k);
        else if (held) cmd.Hold(k);
        TickWith(cmd);
    }
    // The pointer goes down on `s` in one tick and comes up over it in the next.
    static void TapOn(const engine::Selectable& s) {
        const auto* rt = s.GetComponent<engine::RectTransform>();
        const engine::UiRect r = rt->canvasRect();
        InputCommand cmd;
        cmd.pointerX = r.x + r.w / 2;
        cmd.pointerY = rt->canvas()->size().y - (r.y + r.h / 2);
        cmd.pointerDown = cmd.pointerPressed = true;
        TickWith(cmd);
        cmd.pointerDown = cmd.pointerPressed = false;
        cmd.pointerReleased = true;
        TickWith(cmd);
    }
    // Nothing was pressed on the result dialog: still open, nothing paid, no new run.
    void ExpectUntouched(std::int64_t wallet) {
        EXPECT_TRUE(result().isOpen());
        EXPECT_FALSE(result().isLeaving()) << "restart or menu was pressed";
        EXPECT_EQ(record().getGold(), wallet) << "a continue was bought";
        EXPECT_EQ(GameBaseMgr::Instance()->playCount, 1);
    }
};

// A player holds or mashes a key of the road through a crash and on, past the slow motion, the
// opening of the result dialog and its first half second (Enter only that far, as it is the
// dialog's own key after that): the dialog stays as it opened. Enter afterwards still works.
TEST_F(InputRoutingTest, KeysOfTheRoadHeldOrMashedThroughACrashPressNothing) {
    const struct {
        const char* name;
        Key key;
        bool roadKey;
    } keys[] = {{"fire", Key::Space, true}, {"steer left", Key::Left, true}, {"steer right", Key::Right, true},
                {"pause", Key::P, true},    {"mute", Key::M, true},          {"enter", Key::Enter, false}};
    for (const auto& k : keys) {
        for (const bool mashed : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (mashed ? ", mashed" : ", held"));
            engine::World::Get().Reset();
            Start(1'000);
            dlg().SetDeath();
            int tick = 0;
            auto step = [&] {
                TickKey(k.key, !mashed, mashed ? tick % 2 == 0 : tick == 0);
                ++tick;
            };
            for (int i = 0; i < 60 * 4 && !result().isOpen(); ++i) step();
            ASSERT_TRUE(result().isOpen());
            for (int i = 0; i < kLockTicks; ++i) step();
            if (k.roadKey)
                for (int i = 0; i < 60; ++i) step();
            ExpectUntouched(1'000);
            engine::Selectable* focused = result().GetComponent<engine::FocusScope>()->focused();
            if (focused != result().btnConStart.get()) continue;  // steering moved the focus: fine
            Press(Key::Enter);
            EXPECT_EQ(record().getGold(), 700) << "the dialog took no key at all afterwards";
        }
    }
}

// Once the dialog takes presses, Enter, the pad's A and the pointer press the focused continue;
// within its first half second none of them does.
TEST_F(InputRoutingTest, EnterPadAAndThePointerPressTheFocusedButtonOnceItTakesPresses) {
    enum class How { Enter, PadA, Pointer };
    const struct {
        const char* name;
        How how;
        int ticksAfterOpening;
        std::int64_t wallet;
    } cases[] = {
        {"enter", How::Enter, kLockTicks, 700},        {"pad A", How::PadA, kLockTicks, 700},
        {"pointer", How::Pointer, kLockTicks, 700},    {"enter too early", How::Enter, 20, 1'000},
        {"pad A too early", How::PadA, 20, 1'000},     {"pointer too early", How::Pointer, 20, 1'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Get().Reset();
        Start(1'000);
        DieUntilOpen();
        Tick(c.ticksAfterOpening - 1);
        ASSERT_EQ(Focused(), result().btnConStart.get());
        if (c.how == How::Pointer) {
            TapOn(*result().btnConStart);
        } else {
            InputCommand cmd;
            const std::uint32_t keys = c.how == How::Enter
                                           ? InputCommand::Bit(Key::Enter)
                                           : engine::InputBindings::Press(engine::InputDevice::Gamepad, "a");
            cmd.keysDown = cmd.keysPressed = keys;
            TickWith(cmd);
        }
        EXPECT_EQ(record().getGold(), c.wallet);
        EXPECT_EQ(result().isOpen(), c.wallet == 1'000);
    }
}

// The pause dialog and the tutorial: the road's keys pressed from the moment they open press
// nothing on them and fire nothing under them. The pause key is the pause dialog's own: it
// resumes, whichever button has the focus.
TEST_F(InputRoutingTest, ThePauseDialogAndTheTutorialIgnoreTheRoadsKeys) {
    enum class Dialog { Pause, Tutorial };
    const struct {
        Dialog dialog;
        Key key;
        bool closes;
    } cases[] = {
        {Dialog::Pause, Key::Space, false},    {Dialog::Pause, Key::Left, false},
        {Dialog::Pause, Key::Right, false},    {Dialog::Pause, Key::M, false},
        {Dialog::Pause, Key::P, true},         {Dialog::Tutorial, Key::Space, false},
        {Dialog::Tutorial, Key::Left, false},  {Dialog::Tutorial, Key::Right, false},
        {Dialog::Tutorial, Key::M, false},     {Dialog::Tutorial, Key::P, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog == Dialog::Pause ? "pause, " : "tutorial, ") + engine::KeyName(c.key));
        engine::World::Get().Reset();
        Start(0);
        dlg().AddMissile();
        auto isOpen = [&] { return c.dialog == Dialog::Pause ? dlg().pauseDlg->isOpen() : dlg().tutorial->isOpen(); };
        if (c.dialog == Dialog::Pause) dlg().OnClick_Pause();
        else dlg().OnClick_Tutorial();
        ASSERT_TRUE(isOpen());
        bool closed = false;
        for (int i = 0; i < kLockTicks * 2 && !closed; ++i) {
            TickKey(c.key, false, i % 2 == 0);
            closed = !isOpen();
        }
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(dlg().missileCount(), 1) << "fired under the dialog";
    }
}

// The pad's A confirms and fires at once: on a dialog it only confirms, even the press that
// closes the dialog; on the road it fires.
TEST_F(InputRoutingTest, ThePadsAClosesADialogWithoutFiringUnderIt) {
    Start(0);
    dlg().AddMissile();
    dlg().OnClick_Pause();
    Tick();
    InputCommand padA;
    padA.keysDown = padA.keysPressed = engine::InputBindings::Press(engine::InputDevice::Gamepad, "a");
    TickWith(padA);
    EXPECT_FALSE(dlg().pauseDlg->isOpen());
    EXPECT_EQ(dlg().missileCount(), 1) << "fired as the dialog closed";
    Tick(3 * 60 + 4);  // play resumes after its 3-2-1
    TickWith(padA);
    EXPECT_EQ(dlg().missileCount(), 0) << "on the road A fires";
}

// The frame a focused dialog button wears is gold; nothing on the road may look like it, or a
// player reads the missile button as the one the confirm key presses. Checked in play with a
// missile held, behind the result dialog and after a continue.
TEST_F(InputRoutingTest, NoButtonOfTheRoadWearsTheFocusFramesGold) {
    auto goldAroundARoadButton = [] {
        std::vector<std::string> found;
        std::vector<engine::Canvas*> canvases;
        engine::Canvas::ActiveCanvases(canvases);
        for (engine::Canvas* canvas : canvases) {
            std::vector<engine::Image*> images;
            std::vector<engine::Selectable*> buttons;
            canvas->gameObject()->GetComponentsInChildren<engine::Image>(images);
            canvas->gameObject()->GetComponentsInChildren<engine::Selectable>(buttons);
            for (engine::Image* image : images) {
                if (image->GetComponentInParent<engine::FocusScope>() || !(image->color() == scene::ui::kFocus)) continue;
                const engine::UiRect g = image->rectTransform()->canvasRect();
                for (engine::Selectable* b : buttons) {
                    if (b->GetComponentInParent<engine::FocusScope>()) continue;
                    const engine::UiRect r = b->GetComponent<engine::RectTransform>()->canvasRect();
                    if (g.x <= r.x && g.y <= r.y && g.x + g.w >= r.x + r.w && g.y + g.h >= r.y + r.h)
                        found.push_back(image->gameObject()->name() + " around " + b->gameObject()->name());
                }
            }
        }
        return found;
    };
    Start(1'000);
    dlg().AddMissile();
    Tick();
    EXPECT_EQ(goldAroundARoadButton(), std::vector<std::string>{}) << "in play";
    Die();
    EXPECT_EQ(goldAroundARoadButton(), std::vector<std::string>{}) << "behind the result dialog";
    Press(Key::Enter);
    ASSERT_FALSE(result().isOpen());
    Tick();
    EXPECT_EQ(goldAroundARoadButton(), std::vector<std::string>{}) << "after a continue";
}

}  // namespace

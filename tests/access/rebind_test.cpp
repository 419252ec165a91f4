// Rebinding from the keyboard to the road: a new key survives a restart, presses the on-screen
// button it was bound to, and the button's prompt names it; a damaged bindings file gives the
// default keys with one warning.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "engine/input/InputBindings.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/ui/Text.h"
#include "game/PlayFixture.h"
#include "ui/play/UIKeyPrompt.h"

using engine::Action;
using engine::InputBindings;
using engine::InputDevice;

namespace {

SDL_Event KeyEvent(bool down, SDL_Keycode code) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event PadEvent(bool down, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    return e;
}

class RebindTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        InputBindings::Reload();
    }
    void TearDown() override {
        InputBindings::Reload();
        PlayTest::TearDown();
    }
    // One tick fed by the window's input, as the windowed loop does it.
    void TickWith(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) sdl.Handle(e);
        engine::InputCommand cmd;
        sdl.Fill(cmd);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    std::string PromptOf(Action action) {
        std::vector<UIKeyPrompt*> prompts;
        dlg().gameObject()->GetComponentsInChildren(prompts, true);
        for (UIKeyPrompt* p : prompts)
            if (p->action == action && p->label) return p->label->text();
        return "<no prompt>";
    }
    engine::sdl::SdlInput sdl;
};

TEST_F(RebindTest, NewKeySteersAfterARestartAndThePromptShowsIt) {
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, Action::SteerLeft, "J"));
    InputBindings::Reload();  // the game starts again and reads the file

    Build();
    Tick();
    EXPECT_EQ(PromptOf(Action::SteerLeft), "J");
    EXPECT_EQ(PromptOf(Action::SteerRight), "Right");
    const int lane = car().getIndex();
    TickWith({KeyEvent(true, SDLK_j)});
    TickWith({KeyEvent(false, SDLK_j)});
    EXPECT_EQ(car().getIndex(), lane - 1);
    // The old keys of that action let go of it.
    TickWith({KeyEvent(true, SDLK_LEFT)});
    EXPECT_EQ(car().getIndex(), lane - 1);
}

TEST_F(RebindTest, ARebindDuringTheRunShowsAtOnceAndTakesTheKeyFromItsOldAction) {
    Build();
    Tick();
    EXPECT_EQ(PromptOf(Action::Fire), "Space");
    // Space now steers right, so fire has no key left until the player picks one.
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, Action::SteerRight, "Space"));
    Tick();
    EXPECT_EQ(PromptOf(Action::SteerRight), "Space");
    EXPECT_EQ(PromptOf(Action::Fire), "");
    const int lane = car().getIndex();
    TickWith({KeyEvent(true, SDLK_SPACE)});
    EXPECT_EQ(car().getIndex(), lane + 1);
}

TEST_F(RebindTest, PadButtonsRebindToo) {
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Gamepad, Action::SteerRight, "rightshoulder"));
    InputBindings::Reload();
    Build();
    Tick();
    const int lane = car().getIndex();
    TickWith({PadEvent(true, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
    EXPECT_EQ(car().getIndex(), lane + 1);
}

SDL_Event StickEvent(SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(value);
    return e;
}

// The stick's directions are pad inputs like the buttons: a player who steers with it reversed
// binds "leftx+" to steering left, and a stick push can be captured on the page.
TEST_F(RebindTest, TheStickRebindsLikeAButton) {
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Gamepad, Action::SteerLeft, "leftx+"));
    InputBindings::Reload();
    Build();
    Tick();
    const int lane = car().getIndex();
    ASSERT_GT(lane, 0);
    TickWith({StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 30000)});
    EXPECT_EQ(car().getIndex(), lane - 1) << "pushed right, steered left";
    TickWith({StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 0)});

    InputBindings::BeginCapture();
    TickWith({StickEvent(SDL_CONTROLLER_AXIS_LEFTY, -30000)});
    const auto got = InputBindings::TakeCapture();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->device, InputDevice::Gamepad);
    EXPECT_EQ(got->name, "lefty-");
}

// Files written before the stick could be bound name no stick direction; they keep it where it
// was, except a direction the player has since given to something else.
TEST_F(RebindTest, OlderFilesKeepTheStickSteering) {
    const auto t = InputBindings::Parse(
        R"({"version": 1, "gamepad": {"steer_left": ["dpleft"], "steer_right": ["dpright"], "fire": ["leftx+"]}})");
    ASSERT_TRUE(t.has_value());
    const auto& pad = t->gamepad;
    EXPECT_EQ(pad[static_cast<std::size_t>(Action::SteerLeft)], (InputBindings::Names{"dpleft", "leftx-"}));
    EXPECT_EQ(pad[static_cast<std::size_t>(Action::SteerRight)], (InputBindings::Names{"dpright"}));
    EXPECT_EQ(pad[static_cast<std::size_t>(Action::Fire)], (InputBindings::Names{"leftx+"}));
    // Written back, the file is of the new kind and says exactly this.
    const auto again = InputBindings::Parse(InputBindings::Serialize(*t));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->gamepad, t->gamepad);
}

TEST_F(RebindTest, CaptureTakesTheNextKeyInsteadOfActingOnIt) {
    Build();
    Tick();
    const int lane = car().getIndex();
    InputBindings::BeginCapture();
    TickWith({KeyEvent(true, SDLK_LEFT)});
    EXPECT_EQ(car().getIndex(), lane);
    const auto got = InputBindings::TakeCapture();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->device, InputDevice::Keyboard);
    EXPECT_EQ(got->name, "Left");
    EXPECT_FALSE(InputBindings::capturing());
}

TEST_F(RebindTest, DamagedFilesGiveTheDefaultsWithOneWarning) {
    const char* damaged[] = {
        "{\"version\": 1, \"keyboard\": {\"steer_left\": [\"J\"]",  // cut short
        "{\"version\": 3, \"keyboard\": {}}",                       // not a version we know
        "{\"version\": 1, \"keyboard\": {\"jump\": [\"J\"]}}",      // no such action
        "{\"version\": 1, \"keyboard\": {\"fire\": [7]}}",          // a name that is not text
        "{\"version\": 1, \"gamepad\": {\"fire\": \"x\"}}",         // not a list
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : damaged) {
        std::ofstream(InputBindings::filePath(), std::ios::binary | std::ios::trunc) << text;
        InputBindings::Reload();
        testing::internal::CaptureStderr();
        EXPECT_EQ(InputBindings::ActionFor(InputDevice::Keyboard, "left"), Action::SteerLeft) << text;
        EXPECT_EQ(InputBindings::ActionFor(InputDevice::Keyboard, "J"), std::nullopt) << text;
        EXPECT_EQ(InputBindings::Prompt(Action::Fire), "Space");
        const std::string warned = testing::internal::GetCapturedStderr();
        EXPECT_NE(warned.find("damaged"), std::string::npos) << text;
        EXPECT_EQ(warned.find("damaged"), warned.rfind("damaged")) << "one warning, not one per question";
    }
    // No file at all is simply the defaults, quietly.
    std::filesystem::remove(InputBindings::filePath());
    InputBindings::Reload();
    testing::internal::CaptureStderr();
    EXPECT_EQ(InputBindings::ActionFor(InputDevice::Gamepad, "a"), Action::Fire);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(RebindTest, AFileThatLeavesActionsOutKeepsTheirDefaults) {
    std::ofstream(InputBindings::filePath()) << R"({"version": 1, "keyboard": {"fire": ["X"]}})";
    InputBindings::Reload();
    EXPECT_EQ(InputBindings::ActionFor(InputDevice::Keyboard, "x"), Action::Fire);
    EXPECT_EQ(InputBindings::ActionFor(InputDevice::Keyboard, "Space"), std::nullopt);
    EXPECT_EQ(InputBindings::ActionFor(InputDevice::Keyboard, "Left"), Action::SteerLeft);
}

}  // namespace

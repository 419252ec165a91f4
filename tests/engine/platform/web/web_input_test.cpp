#include <gtest/gtest.h>

#include <string_view>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/web/WebInput.h"

using engine::Action;
using engine::InputBindings;
using engine::InputCommand;
using engine::InputDevice;
using engine::Key;
using engine::web::WebInput;

namespace {
InputCommand fill(WebInput& in) {
    InputCommand cmd;
    in.Fill(cmd);
    return cmd;
}

// The page reads the same bindings file as the desktop game; every test here starts from the
// default keys in a folder of its own.
class WebBindings : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tl_web_input_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        engine::Application::SetConfigDir(dir);
        InputBindings::Reload();
    }
    void TearDown() override {
        InputBindings::SetDeveloperKeys(false);
        InputBindings::CancelCapture();
        engine::Application::SetConfigDir({});
        InputBindings::Reload();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};
}  // namespace

TEST_F(WebBindings, KeyCodesMeanWhatTheBindingsSay) {
    const struct {
        std::string_view code;
        std::optional<Key> key;
        bool developer = false;
    } cases[] = {
        {"ArrowLeft", Key::Left}, {"KeyA", Key::Left},    {"KeyD", Key::Right},  {"Space", Key::Space},
        {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter}, {"Escape", Key::Escape}, {"BrowserBack", Key::Escape},
        {"KeyP", Key::P},         {"KeyM", Key::M},       {"KeyR", Key::R},      {"F11", Key::F11},
        {"F12", Key::F12},        {"KeyZ", std::nullopt}, {"IntlRo", std::nullopt},
        // The digits are the developer's, and only behind the switch.
        {"Digit3", std::nullopt}, {"Digit3", Key::Num3, true}, {"Numpad4", Key::Num4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.developer ? " (developer keys)" : ""));
        InputBindings::SetDeveloperKeys(c.developer);
        WebInput in;
        const bool used = in.KeyDown(c.code, false);
        const InputCommand cmd = fill(in);
        EXPECT_EQ(used, c.key.has_value());
        EXPECT_EQ(cmd.keysPressed, c.key ? InputCommand::Bit(*c.key) : 0u);
        EXPECT_EQ(cmd.keysDown, cmd.keysPressed);
    }
}

TEST(WebInput, KeysAreNamedAsTheDesktopNamesThem) {
    const struct {
        std::string_view code, key, name;
    } cases[] = {
        {"KeyQ", "a", "A"},  // an AZERTY layout's A is A, wherever it sits
        {"KeyJ", "", "J"},        {"Digit1", "!", "1"},       {"ArrowUp", "ArrowUp", "Up"},
        {"Numpad7", "7", "Keypad 7"}, {"Enter", "Enter", "Return"}, {"F10", "F10", "F10"},
        {"ShiftLeft", "Shift", "Left Shift"}, {"Backslash", "\\", "\\"}, {"IntlRo", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WebInput::KeyName(c.code, c.key), c.name) << c.code;
}

TEST_F(WebBindings, ARebindingSavedInThePageHoldsAfterAReload) {
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, Action::SteerLeft, "J"));
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Gamepad, Action::Fire, "rightshoulder"));
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Gamepad, Action::SteerLeft, "leftx+"));
    InputBindings::Reload();  // the page loads again and reads the file
    WebInput in;
    in.KeyDown("KeyJ", false, "j");
    EXPECT_EQ(fill(in).keysPressed, InputCommand::Bit(Key::Left));
    in.KeyUp("KeyJ");
    EXPECT_FALSE(in.KeyDown("ArrowLeft", false)) << "the old key let go of the action";
    in.PadState(0, 1u << 5, 0.0, 0.0);  // right bumper
    EXPECT_EQ(fill(in).keysPressed, InputCommand::Bit(Key::Space));
    in.PadState(0, 0, 0.9, 0.0);  // stick right now steers left
    EXPECT_EQ(fill(in).keysPressed, InputCommand::Bit(Key::Left));
    EXPECT_EQ(InputBindings::lastDevice(), InputDevice::Gamepad);
}

TEST_F(WebBindings, CaptureTakesTheNextKeyButtonOrStickPush) {
    WebInput in;
    in.PadState(0, 0, 0.9, 0.0);  // a stick already pushed when capture begins is no new push
    fill(in);
    const struct {
        InputDevice device;
        std::string name;
    } expected[] = {{InputDevice::Keyboard, "K"}, {InputDevice::Gamepad, "y"}, {InputDevice::Gamepad, "lefty-"}};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        InputBindings::BeginCapture();
        if (step == 0) {
            EXPECT_TRUE(in.KeyDown("KeyK", false, "k"));
        } else {
            in.PadState(0, 1u << 3, 0.9, step == 2 ? -0.8 : 0.0);  // then Y, then the stick up
        }
        EXPECT_EQ(fill(in).keysPressed, 0u) << "a captured input does nothing else";
        const auto got = InputBindings::TakeCapture();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->device, expected[step].device);
        EXPECT_EQ(got->name, expected[step].name);
    }
}

TEST_F(WebBindings, RepeatIsNoNewPressAndAQuickTapStillCounts) {
    WebInput in;
    in.KeyDown("ArrowRight", false);
    EXPECT_EQ(fill(in).keysPressed, InputCommand::Bit(Key::Right));
    in.KeyDown("ArrowRight", true);
    const InputCommand held = fill(in);
    EXPECT_EQ(held.keysPressed, 0u);
    EXPECT_EQ(held.keysDown, InputCommand::Bit(Key::Right));
    in.KeyUp("ArrowRight");
    in.KeyDown("Space", false);
    in.KeyUp("Space");  // down and up between two frames
    const InputCommand tap = fill(in);
    EXPECT_EQ(tap.keysPressed, InputCommand::Bit(Key::Space));
    EXPECT_EQ(tap.keysDown, 0u);
}

TEST(WebInput, MouseAndFirstFingerAreOnePointerInReferencePixels) {
    WebInput in;
    in.SetPointerMapping(2.0f, 2.0f);  // e.g. a 360-wide canvas showing the 720-wide reference
    in.TouchStart(7, 10, 20);
    in.TouchStart(8, 300, 300);  // a second finger does not move the pointer
    in.MouseDown(50, 50);        // nor does the mouse while a finger is down
    InputCommand cmd = fill(in);
    EXPECT_TRUE(cmd.pointerPressed && cmd.pointerDown);
    EXPECT_FLOAT_EQ(cmd.pointerX, 20.0f);
    EXPECT_FLOAT_EQ(cmd.pointerY, 40.0f);
    in.TouchEnd(8, 300, 300);
    EXPECT_TRUE(fill(in).pointerDown);
    in.TouchMove(7, 30, 40);
    in.TouchEnd(7, 30, 40);
    cmd = fill(in);
    EXPECT_TRUE(cmd.pointerReleased);
    EXPECT_FALSE(cmd.pointerDown);
    EXPECT_FLOAT_EQ(cmd.pointerX, 60.0f);

    // Fullscreen on a wide screen: the picture starts 100 CSS pixels in, past the bar.
    in.SetPointerMapping(2.0f, 2.0f, 100.0f, 0.0f);
    in.MouseDown(110, 20);
    cmd = fill(in);
    EXPECT_FLOAT_EQ(cmd.pointerX, 20.0f);
    EXPECT_FLOAT_EQ(cmd.pointerY, 40.0f);
}

TEST_F(WebBindings, PadButtonsAndStickWithHysteresis) {
    WebInput in;
    in.PadState(0, 1u << 0 | 1u << 14, 0.0, 0.0);  // A (fire and confirm) and d-pad left
    InputCommand cmd = fill(in);
    EXPECT_EQ(cmd.keysPressed,
              InputCommand::Bit(Key::Space) | InputCommand::Bit(Key::Enter) | InputCommand::Bit(Key::Left));
    in.PadState(0, 1u << 0 | 1u << 14, 0.0, 0.0);
    EXPECT_EQ(fill(in).keysPressed, 0u);  // still held: no new press

    in.PadState(0, 0, 0.6, 0.0);  // stick right, past the press point
    cmd = fill(in);
    EXPECT_EQ(cmd.keysPressed, InputCommand::Bit(Key::Right));
    in.PadState(0, 0, 0.4, 0.0);  // back under it, not under the release point: still right
    EXPECT_EQ(fill(in).keysDown, InputCommand::Bit(Key::Right));
    in.PadState(0, 0, 0.1, 0.0);
    EXPECT_EQ(fill(in).keysDown, 0u);

    in.PadState(1, 1u << 9, 0.0, 0.0);  // Start on a second pad
    in.PadGone(1);                      // unplugged: let go
    EXPECT_EQ(fill(in).keysDown, 0u);
}

TEST_F(WebBindings, LosingFocusLetsEverythingGo) {
    WebInput in;
    in.KeyDown("ArrowLeft", false);
    in.MouseDown(1, 1);
    fill(in);
    in.ReleaseAll();
    const InputCommand cmd = fill(in);
    EXPECT_EQ(cmd.keysDown, 0u);
    EXPECT_FALSE(cmd.pointerDown);
    EXPECT_TRUE(cmd.pointerReleased);
}

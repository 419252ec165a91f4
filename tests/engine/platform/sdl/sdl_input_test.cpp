// SDL events -> InputCommand, with synthetic events (no window, no SDL initialisation).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/sdl/SdlInput.h"

using engine::InputCommand;
using engine::Key;
using engine::sdl::SdlInput;

namespace {

// Builds SDL events by hand, feeds them to an SdlInput in groups called periods, and compares the
// command read after each group with what is expected. A period stands for one frame: run handles
// its events in order and then calls Fill once, so held state lasts from period to period while
// presses and releases are reported once. The key cases are a table run by one parameterised test;
// the pointer tests spell out their checks. Each test makes its own SdlInput, so nothing held
// leaks into the next.
SDL_Event key(bool down, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The joystick id says which pad holds the button; an unplug event releases it only if it carries
// the same id.
SDL_Event pad(bool down, SDL_GameControllerButton button, SDL_JoystickID which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    e.cbutton.which = which;
    return e;
}
SDL_Event axis(SDL_GameControllerAxis a, int value, SDL_JoystickID which = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(a);
    // SDL axes are 16 bit, -32768 to 32767; a larger value would be cut to fit here and could
    // change sign.
    e.caxis.value = Sint16(value);
    e.caxis.which = which;
    return e;
}
SDL_Event unplug(SDL_JoystickID which) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, the same number that button and axis events
    // carry.
    e.cdevice.which = which;
    return e;
}
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the event type may be filled;
    // writing both would overwrite one with the other.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    // Finger positions run from 0 to 1 across the window, unlike the mouse's window units; the id
    // tells fingers apart.
    e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id;
    return e;
}

std::uint32_t bits(std::initializer_list<Key> keys) {
    std::uint32_t b = 0;
    for (Key k : keys) b |= InputCommand::Bit(k);
    return b;
}

// Feeds each period's events, then reads one command per period.
std::vector<InputCommand> run(SdlInput& input, const std::vector<std::vector<SDL_Event>>& periods) {
    std::vector<InputCommand> out;
    for (const auto& events : periods) {
        for (const SDL_Event& e : events) input.Handle(e);
        // A fresh command each time, so whatever shows up in a later period comes from the state
        // SdlInput keeps.
        InputCommand cmd;
        input.Fill(cmd);
        out.push_back(cmd);
    }
    return out;
}

// The outer lists must be equally long, one expected pair for each period; an empty inner list
// would mean a frame without events.
struct KeyCase {
    const char* what;
    std::vector<std::vector<SDL_Event>> periods;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;  // (down, pressed) per period
};

// The default bindings, whatever the user running the tests has chosen for themselves.
class KeyMapping : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override {
        engine::Application::SetConfigDir(std::filesystem::temp_directory_path() / "tl_sdl_input_no_bindings");
        // The bindings are shared by the process, so they are read again after the directory
        // changes, here and in TearDown, which puts the usual directory back for later tests.
        engine::InputBindings::Reload();
    }
    void TearDown() override {
        engine::Application::SetConfigDir({});
        engine::InputBindings::Reload();
    }
};

TEST_P(KeyMapping, GivesHeldAndPressedKeys) {
    SdlInput input;
    const KeyCase& c = GetParam();
    const auto cmds = run(input, c.periods);
    // Stops before the loop could index past the shorter list.
    ASSERT_EQ(cmds.size(), c.expected.size());
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        EXPECT_EQ(cmds[i].keysDown, c.expected[i].first) << c.what << ", period " << i;
        EXPECT_EQ(cmds[i].keysPressed, c.expected[i].second) << c.what << ", period " << i;
    }
}

const KeyCase kKeyCases[] = {
    {"held arrow: pressed once, then only held",
     {{key(true, SDLK_LEFT)}, {key(true, SDLK_LEFT, true)}, {key(false, SDLK_LEFT)}},
     {{bits({Key::Left}), bits({Key::Left})}, {bits({Key::Left}), 0}, {0, 0}}},
    {"tap between two frames still counts as a press",
     {{key(true, SDLK_SPACE), key(false, SDLK_SPACE)}},
     {{0, bits({Key::Space})}}},
    {"A and D steer as the arrows do, enter keys, escape and the phone's back key go back, F11 is fixed",
     {{key(true, SDLK_a), key(true, SDLK_d), key(true, SDLK_KP_ENTER), key(true, SDLK_ESCAPE),
       key(true, SDLK_AC_BACK), key(true, SDLK_F11), key(true, SDLK_q)}},
     {{bits({Key::Left, Key::Right, Key::Enter, Key::Escape, Key::F11}),
       bits({Key::Left, Key::Right, Key::Enter, Key::Escape, Key::F11})}}},
    {"two keys of one action: letting go of one keeps it held",
     {{key(true, SDLK_LEFT), key(true, SDLK_a)}, {key(false, SDLK_LEFT)}, {key(false, SDLK_a)}},
     {{bits({Key::Left}), bits({Key::Left})}, {bits({Key::Left}), 0}, {0, 0}}},
    {"pad: d-pad is the arrows, A the main action, B and Back the back key, Start is Enter",
     {{pad(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), pad(true, SDL_CONTROLLER_BUTTON_A),
       pad(true, SDL_CONTROLLER_BUTTON_B), pad(true, SDL_CONTROLLER_BUTTON_START)},
      {pad(false, SDL_CONTROLLER_BUTTON_B), pad(true, SDL_CONTROLLER_BUTTON_BACK)}},
     {{bits({Key::Right, Key::Space, Key::Escape, Key::Enter}), bits({Key::Right, Key::Space, Key::Escape, Key::Enter})},
      {bits({Key::Right, Key::Space, Key::Escape, Key::Enter}), bits({Key::Escape})}}},
    {"stick: presses past half travel, lets go near the centre, no chatter in between",
     {{axis(SDL_CONTROLLER_AXIS_LEFTX, -20000)},
      {axis(SDL_CONTROLLER_AXIS_LEFTX, -12000), axis(SDL_CONTROLLER_AXIS_LEFTX, -17000)},
      {axis(SDL_CONTROLLER_AXIS_LEFTX, -3000)},
      {axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), axis(SDL_CONTROLLER_AXIS_LEFTY, 20000)}},
     {{bits({Key::Left}), bits({Key::Left})},
      {bits({Key::Left}), 0},
      {0, 0},
      {bits({Key::Right, Key::Down}), bits({Key::Right, Key::Down})}}},
    {"keyboard and pad holding one key: letting go of one keeps it held",
     {{key(true, SDLK_RIGHT), pad(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}, {key(false, SDLK_RIGHT)},
      {pad(false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
     {{bits({Key::Right}), bits({Key::Right})}, {bits({Key::Right}), 0}, {0, 0}}},
    {"an unplugged pad lets go of what it held; its A fires on the road and confirms in a dialog",
     {{pad(true, SDL_CONTROLLER_BUTTON_A, 3), axis(SDL_CONTROLLER_AXIS_LEFTX, 30000, 3)}, {unplug(3)}},
     {{bits({Key::Space, Key::Enter, Key::Right}), bits({Key::Space, Key::Enter, Key::Right})}, {0, 0}}},
};

// Turns each table row into a test of its own, with its own SetUp and TearDown.
INSTANTIATE_TEST_SUITE_P(Cases, KeyMapping, ::testing::ValuesIn(kKeyCases));

TEST(PointerMapping, MouseAndFingerAreOnePointerInReferencePixels) {
    SdlInput input;
    // A 540 x 960 window showing the 720 x 1280 reference: 4/3 reference pixels per point.
    input.SetPointerMapping(540, 960, 4.0f / 3.0f, 4.0f / 3.0f);
    // Points are scaled by 4/3: (270, 480) becomes (360, 640), and x = 54 and 108 become 72 and
    // 144. Only the second period reports a press; the drag after it is down without pressed.
    auto cmds = run(input, {{mouse(SDL_MOUSEMOTION, 270, 480)},
                            {mouse(SDL_MOUSEBUTTONDOWN, 54, 96)},
                            {mouse(SDL_MOUSEMOTION, 108, 96)},
                            {mouse(SDL_MOUSEBUTTONUP, 108, 96)}});
    EXPECT_FLOAT_EQ(cmds[0].pointerX, 360);
    EXPECT_FLOAT_EQ(cmds[0].pointerY, 640);
    EXPECT_FALSE(cmds[0].pointerDown);
    EXPECT_TRUE(cmds[1].pointerPressed && cmds[1].pointerDown);
    EXPECT_FLOAT_EQ(cmds[1].pointerX, 72);
    EXPECT_TRUE(cmds[2].pointerDown && !cmds[2].pointerPressed);
    EXPECT_FLOAT_EQ(cmds[2].pointerX, 144);
    EXPECT_TRUE(cmds[3].pointerReleased && !cmds[3].pointerDown);

    // Touch: positions are fractions of the window; SDL's mouse copies of touches are ignored,
    // and a second finger does not take the pointer.
    cmds = run(input, {{finger(SDL_FINGERDOWN, 0.5f, 0.25f), mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID),
                        finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2)},
                       {finger(SDL_FINGERMOTION, 0.9f, 0.9f, 2), finger(SDL_FINGERUP, 0.25f, 0.5f)}});
    // The finger at (0.5, 0.25) maps to 0.5 * 540 * 4/3 = 360 and 0.25 * 960 * 4/3 = 320. Had the
    // mouse copy been taken, the pointer would sit at 0; had the second finger, x would be 648.
    EXPECT_TRUE(cmds[0].pointerPressed && cmds[0].pointerDown);
    EXPECT_FLOAT_EQ(cmds[0].pointerX, 360);
    EXPECT_FLOAT_EQ(cmds[0].pointerY, 320);
    EXPECT_TRUE(cmds[1].pointerReleased && !cmds[1].pointerDown);
    // The lifting finger's own position counts: a quarter of 720 is 180, with no motion event
    // before it.
    EXPECT_FLOAT_EQ(cmds[1].pointerX, 180);
    EXPECT_FLOAT_EQ(cmds[1].pointerY, 640);
}

TEST(PointerMapping, ClickBetweenFramesAndFocusLossReleaseEverything) {
    SdlInput input;
    auto cmds = run(input, {{mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10)}});
    // Both edges survive a click shorter than a frame, while the held flag shows only how the
    // period ended.
    EXPECT_TRUE(cmds[0].pointerPressed && cmds[0].pointerReleased && !cmds[0].pointerDown);

    input.Handle(key(true, SDLK_LEFT));
    input.Handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.Handle(pad(true, SDL_CONTROLLER_BUTTON_A));
    InputCommand first;
    // This read uses up the presses, so what the second Fill reports comes from ReleaseAll alone.
    input.Fill(first);
    input.ReleaseAll();
    InputCommand after;
    input.Fill(after);
    EXPECT_EQ(after.keysDown, 0u);
    EXPECT_FALSE(after.pointerDown);
    EXPECT_TRUE(after.pointerReleased) << "a drag in progress must end, not hang";
}

}  // namespace

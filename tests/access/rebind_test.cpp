// Rebinding from the keyboard to the road: a new key survives a restart, presses the on-screen
// button it was bound to, and the button's prompt names it; a damaged bindings file gives the
// default keys with one warning.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/input/InputBindings.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/env/DataEnv.h"
#include "data/strings/TableMgr.h"
#include "framework/SoundMgr.h"
#include "game/ResultFixture.h"
#include "ui/play/BindingTexts.h"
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

class RebindTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        InputBindings::Reload();
        table().SetCurLanguageType(tldata::SystemLanguage::English);
    }
    void TearDown() override {
        table().SetCurLanguageType(tldata::DataEnv::systemLanguage());
        InputBindings::Reload();
        ResultTest::TearDown();
    }
    static StringTable& table() {
        TableMgr::Instance()->CheckLoad();
        return TableMgr::Instance()->stringTable;
    }
    void Press(SDL_Keycode key) { TickWith({KeyEvent(true, key), KeyEvent(false, key)}); }
    // One tick fed by the window's input, as the windowed loop does it.
    void TickWith(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) sdl.Handle(e);
        engine::InputCommand cmd;
        sdl.Fill(cmd);
        engine::Input::Submit(cmd);
        engine::World::Get().Tick();
    }
    // What every on-screen prompt of `action` reads, the closed dialogs' too.
    std::vector<std::string> PromptsOf(Action action) {
        std::vector<UIKeyPrompt*> prompts;
        dlg().gameObject()->GetComponentsInChildren(prompts, true);
        std::vector<std::string> shown;
        for (UIKeyPrompt* p : prompts)
            if (p->action == action && p->label) shown.push_back(p->label->text());
        return shown;
    }
    std::string PromptOf(Action action) {
        const auto shown = PromptsOf(action);
        return shown.empty() ? "<no prompt>" : shown.front();
    }
    engine::sdl::SdlInput sdl;
};

TEST_F(RebindTest, NewKeySteersAfterARestartAndThePromptShowsIt) {
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, Action::SteerLeft, "J"));
    InputBindings::Reload();  // the game starts again and reads the file

    Build();
    Tick();
    EXPECT_EQ(PromptOf(Action::SteerLeft), "J");
    EXPECT_EQ(PromptOf(Action::SteerRight), "→");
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
    std::vector<UIKeyPrompt*> prompts;
    dlg().gameObject()->GetComponentsInChildren(prompts, true);
    for (UIKeyPrompt* p : prompts)
        EXPECT_EQ(p->GetComponent<engine::Image>()->enabled(), p->action != Action::Fire) << "an empty pill shows";
    const int lane = car().getIndex();
    TickWith({KeyEvent(true, SDLK_SPACE)});
    EXPECT_EQ(car().getIndex(), lane + 1);
}

// The keys that used to be fixed are the player's too: each rebound key does its action, the
// old key no longer does, and the prompt names the new key.
TEST_F(RebindTest, PauseMuteAndRestartFollowTheirNewKeys) {
    const struct {
        Action action;
        const char* name;
        SDL_Keycode key, old;
        bool dies;  // restart lives on the result dialog
        std::size_t prompts;  // the HUD's pause button and the resume button; mute has no button
        std::function<bool()> acted;
    } cases[] = {
        {Action::Pause, "K", SDLK_k, SDLK_p, false, 2, [this] { return dlg().pauseDlg->isOpen(); }},
        {Action::Restart, "G", SDLK_g, SDLK_r, true, 1, [this] { return result().isLeaving(); }},
        {Action::Mute, "N", SDLK_n, SDLK_m, false, 0,
         [] { return SoundMgr::Instance()->getVolume_bgm() == 0.0f && SoundMgr::Instance()->getVolume_effect() == 0.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, c.action, c.name));
        InputBindings::Reload();
        engine::World::Get().Reset();
        Start(0);
        if (c.dies) Die();
        SoundMgr::Instance()->SetVolume_bgm(0.7f, false);
        SoundMgr::Instance()->SetVolume_effect(0.4f, false);
        EXPECT_EQ(PromptsOf(c.action), std::vector<std::string>(c.prompts, c.name)) << "a button teaches the old key";
        Press(c.old);
        EXPECT_FALSE(c.acted()) << "the old key still acts";
        Press(c.key);
        EXPECT_TRUE(c.acted());
        EXPECT_EQ(binding_texts::Prompt(c.action), c.name);
    }
    // The pause key resumes as well, and the mute key gives back the levels the player had.
    Press(SDLK_n);
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->getVolume_bgm(), 0.7f);
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->getVolume_effect(), 0.4f);
    engine::World::Get().Reset();
    Start(0);
    Press(SDLK_k);
    ASSERT_TRUE(dlg().pauseDlg->isOpen());
    // Rebound while the pause dialog is open, the resume button's prompt follows at once; one on
    // a dialog rebound while it was closed shows the new key as the dialog opens.
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, Action::Pause, "L"));
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Keyboard, Action::Restart, "H"));
    Tick();
    EXPECT_EQ(PromptsOf(Action::Pause), (std::vector<std::string>{"L", "L"}));
    Press(SDLK_l);
    EXPECT_FALSE(dlg().pauseDlg->isOpen());
    Die();
    EXPECT_EQ(PromptsOf(Action::Restart), std::vector<std::string>{"H"});
}

// Prompts name what the player reads, in their language, for the device they last touched.
TEST_F(RebindTest, PromptsShowReadableNamesOfTheLastDeviceUsed) {
    using L = tldata::SystemLanguage;
    const struct {
        InputDevice device;
        const char* name;
        const char* ko;
        const char* en;
    } cases[] = {
        {InputDevice::Gamepad, "dpleft", "방향 패드 왼쪽", "D-pad left"},
        {InputDevice::Gamepad, "lefty-", "왼쪽 스틱 위", "Left stick up"},
        {InputDevice::Gamepad, "a", "A", "A"},
        {InputDevice::Gamepad, "paddle2", "패들 2", "Paddle 2"},
        {InputDevice::Gamepad, "righttrigger", "오른쪽 트리거", "Right trigger"},
        {InputDevice::Keyboard, "Left", "←", "←"},
        {InputDevice::Keyboard, "Space", "스페이스", "Space"},
        {InputDevice::Keyboard, "J", "J", "J"},
        {InputDevice::Keyboard, "Left Shift", "Left Shift", "Left Shift"},
    };
    for (const auto& c : cases) {
        table().SetCurLanguageType(L::Korean);
        EXPECT_EQ(binding_texts::InputName(c.device, c.name), c.ko) << c.name;
        table().SetCurLanguageType(L::English);
        EXPECT_EQ(binding_texts::InputName(c.device, c.name), c.en) << c.name;
    }
    // Every word has its row in all four languages.
    for (L lang : {L::Korean, L::Japanese, L::English, L::ChineseSimplified}) {
        table().SetCurLanguageType(lang);
        for (const char* pad : {"back", "guide", "start", "leftstick", "leftshoulder", "dpup", "leftx+", "misc1"})
            EXPECT_EQ(binding_texts::InputName(InputDevice::Gamepad, pad).find("con't find"), std::string::npos) << pad;
        for (std::size_t i = 0; i < engine::kActionCount; ++i)
            EXPECT_EQ(binding_texts::ActionName(static_cast<Action>(i)).find("con't find"), std::string::npos) << i;
    }
    table().SetCurLanguageType(L::English);

    Build();
    Tick();
    EXPECT_EQ(PromptOf(Action::SteerLeft), "←");
    TickWith({PadEvent(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadEvent(false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
    Tick();
    EXPECT_EQ(PromptOf(Action::SteerLeft), "D-pad left");
    EXPECT_EQ(PromptOf(Action::Fire), "A");
    Press(SDLK_SPACE);
    Tick();
    EXPECT_EQ(PromptOf(Action::Fire), "Space");
}

// A touch player has no keys to learn: a finger on the screen hides every prompt, pills and
// all, and any key (even one bound to nothing) or pad button brings them back.
TEST_F(RebindTest, TouchHidesThePromptsUntilAKeyOrButtonIsPressed) {
    Build();
    Tick();
    std::vector<UIKeyPrompt*> prompts;
    dlg().gameObject()->GetComponentsInChildren(prompts);
    ASSERT_FALSE(prompts.empty());
    auto pillsShown = [&] {
        int shown = 0;
        for (UIKeyPrompt* p : prompts)
            if (auto* pill = p->GetComponent<engine::Image>(); pill && pill->enabled()) ++shown;
        return shown;
    };
    const int withKeys = pillsShown();
    ASSERT_GT(withKeys, 0);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = finger.tfinger.y = 0.5f;
    SDL_Event lifted = finger;
    lifted.type = SDL_FINGERUP;
    TickWith({finger, lifted});
    Tick();
    EXPECT_EQ(PromptOf(Action::Fire), "");
    EXPECT_EQ(pillsShown(), 0) << "an empty pill still shows";

    Press(SDLK_z);  // bound to nothing
    Tick();
    EXPECT_EQ(PromptOf(Action::Fire), "Space");
    EXPECT_EQ(pillsShown(), withKeys);

    TickWith({finger, lifted});
    TickWith({PadEvent(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadEvent(false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)});
    Tick();
    EXPECT_EQ(PromptOf(Action::Fire), "A");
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

// The stick's directions and the triggers are pad inputs like the buttons: a player who steers
// with the stick reversed binds "leftx+" to steering left, and a push can be captured on the page.
TEST_F(RebindTest, TheStickAndTheTriggersRebindLikeButtons) {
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
    TickWith({StickEvent(SDL_CONTROLLER_AXIS_LEFTY, 0)});

    // The triggers too: pulled, each is one press, let go below the release travel.
    ASSERT_TRUE(InputBindings::Rebind(InputDevice::Gamepad, Action::SteerRight, "righttrigger"));
    const int before = car().getIndex();
    TickWith({StickEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)});
    TickWith({StickEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000)});  // still held: no second press
    EXPECT_EQ(car().getIndex(), before + 1);
    TickWith({StickEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)});
    InputBindings::BeginCapture();
    TickWith({StickEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
    const auto trigger = InputBindings::TakeCapture();
    ASSERT_TRUE(trigger.has_value());
    EXPECT_EQ(trigger->name, "lefttrigger");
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

// The pad's A fires and confirms; files from before confirmed with whatever the pad fired
// with (the fire key pressed dialog buttons then), and go on doing so. The keyboard's fire key
// confirms nothing, whatever the file's age.
TEST_F(RebindTest, ThePadsFireButtonConfirmsAndOlderFilesKeepItSo) {
    using engine::InputCommand;
    const std::uint32_t fire = InputCommand::Bit(ActionKey(Action::Fire));
    const std::uint32_t confirm = InputCommand::Bit(ActionKey(Action::Confirm));
    struct {
        const char* file;
        InputDevice device;
        const char* name;
        std::uint32_t keys;
    } cases[] = {
        {nullptr, InputDevice::Gamepad, "a", fire | confirm},
        {nullptr, InputDevice::Gamepad, "start", confirm},
        {nullptr, InputDevice::Keyboard, "Space", fire},
        {R"({"version": 2, "gamepad": {"fire": ["x"], "confirm": ["start"]}})", InputDevice::Gamepad, "x", fire | confirm},
        {R"({"version": 2, "gamepad": {"fire": ["x"], "confirm": ["start"]}})", InputDevice::Gamepad, "a", 0},
        {R"({"version": 2, "keyboard": {"fire": ["Space"], "confirm": ["Return"]}})", InputDevice::Keyboard, "Space", fire},
        {R"({"version": 3, "gamepad": {"fire": ["a"], "confirm": ["start"]}})", InputDevice::Gamepad, "a", fire},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "defaults") + " " + c.name);
        std::filesystem::remove(InputBindings::filePath());
        if (c.file) std::ofstream(InputBindings::filePath()) << c.file;
        InputBindings::Reload();
        EXPECT_EQ(InputBindings::Press(c.device, c.name), c.keys);
    }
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
        "{\"version\": 4, \"keyboard\": {}}",                       // not a version we know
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
    // A key the file gives away is no longer its old action's default: one key, one action.
    std::ofstream(InputBindings::filePath(), std::ios::trunc) << R"({"version": 2, "keyboard": {"fire": ["P"]}})";
    InputBindings::Reload();
    EXPECT_EQ(InputBindings::ActionFor(InputDevice::Keyboard, "P"), Action::Fire);
    EXPECT_TRUE(InputBindings::Bound(InputDevice::Keyboard, Action::Pause).empty());
    EXPECT_EQ(InputBindings::ActionFor(InputDevice::Keyboard, "M"), Action::Mute);
}

}  // namespace

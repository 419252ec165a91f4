// The page and the desktop game read one bindings file, so the browser backend must name every
// key and pad button exactly as SDL does; a name that differs would be a binding that works in
// one and silently not in the other.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/web/WebInput.h"

using engine::web::WebInput;

// Two table-driven tests hold WebInput's static name functions against SDL's own, asked at run
// time, so the expected names are not spelled out here. The first passes browser key codes
// together with the SDL keycode each must match; the second walks pad buttons by their index in
// the browser's standard layout. No window or SDL_Init is involved, and a failed comparison prints
// the code or index it belongs to.
TEST(SharedInputNames, BrowserKeyCodesGetSdlsKeyNames) {
    const struct {
        const char* code;
        // A keycode, not a scancode: SDL names SDLK_a "A" whatever keyboard layout the test
        // machine uses.
        SDL_Keycode sdl;
    } cases[] = {
        {"KeyA", SDLK_a},          {"KeyZ", SDLK_z},           {"Digit0", SDLK_0},         {"Digit9", SDLK_9},
        {"ArrowLeft", SDLK_LEFT},  {"ArrowRight", SDLK_RIGHT}, {"ArrowUp", SDLK_UP},       {"ArrowDown", SDLK_DOWN},
        {"Space", SDLK_SPACE},     {"Enter", SDLK_RETURN},     {"NumpadEnter", SDLK_KP_ENTER},
        {"Escape", SDLK_ESCAPE},   {"BrowserBack", SDLK_AC_BACK}, {"Backspace", SDLK_BACKSPACE},
        {"Tab", SDLK_TAB},         {"CapsLock", SDLK_CAPSLOCK}, {"F1", SDLK_F1},           {"F11", SDLK_F11},
        {"F12", SDLK_F12},         {"Numpad1", SDLK_KP_1},     {"Numpad0", SDLK_KP_0},     {"NumpadAdd", SDLK_KP_PLUS},
        {"NumpadSubtract", SDLK_KP_MINUS}, {"NumpadMultiply", SDLK_KP_MULTIPLY}, {"NumpadDivide", SDLK_KP_DIVIDE},
        {"NumpadDecimal", SDLK_KP_PERIOD}, {"NumLock", SDLK_NUMLOCKCLEAR}, {"Minus", SDLK_MINUS},
        {"Equal", SDLK_EQUALS},    {"BracketLeft", SDLK_LEFTBRACKET}, {"BracketRight", SDLK_RIGHTBRACKET},
        {"Backslash", SDLK_BACKSLASH}, {"Semicolon", SDLK_SEMICOLON}, {"Quote", SDLK_QUOTE},
        {"Backquote", SDLK_BACKQUOTE}, {"Comma", SDLK_COMMA},  {"Period", SDLK_PERIOD},    {"Slash", SDLK_SLASH},
        {"ShiftLeft", SDLK_LSHIFT}, {"ShiftRight", SDLK_RSHIFT}, {"ControlLeft", SDLK_LCTRL},
        {"ControlRight", SDLK_RCTRL}, {"AltLeft", SDLK_LALT},  {"AltRight", SDLK_RALT},    {"MetaLeft", SDLK_LGUI},
        {"MetaRight", SDLK_RGUI},  {"ContextMenu", SDLK_MENU}, {"Insert", SDLK_INSERT},    {"Delete", SDLK_DELETE},
        {"Home", SDLK_HOME},       {"End", SDLK_END},          {"PageUp", SDLK_PAGEUP},    {"PageDown", SDLK_PAGEDOWN},
        {"Pause", SDLK_PAUSE},     {"ScrollLock", SDLK_SCROLLLOCK}, {"PrintScreen", SDLK_PRINTSCREEN},
    };
    // Only the code is passed, without the character the layout gives, so KeyA has to come out as
    // "A" by itself. The two Enter keys must stay apart: "Return" for SDLK_RETURN, "Keypad Enter"
    // for SDLK_KP_ENTER.
    for (const auto& c : cases) EXPECT_EQ(WebInput::KeyName(c.code), SDL_GetKeyName(c.sdl)) << c.code;
}

TEST(SharedInputNames, TheStandardPadLayoutGetsSdlsButtonNames) {
    // The position is the browser's button index, so order matters: LEFTSHOULDER stands at 4 and
    // GUIDE at 16. The two INVALID entries hold places 6 and 7; dropping them would shift BACK
    // from 8 to 6.
    const SDL_GameControllerButton buttons[] = {
        SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,           SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_INVALID,    SDL_CONTROLLER_BUTTON_INVALID,     SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN,   SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_GUIDE,
    };
    for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
        // Buttons 6 and 7 are the triggers, which SDL reads as axes.
        const char* sdl = buttons[i] == SDL_CONTROLLER_BUTTON_INVALID
                              ? SDL_GameControllerGetStringForAxis(i == 6 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                                          : SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                              : SDL_GameControllerGetStringForButton(buttons[i]);
        // Checked first because EXPECT_STREQ accepts two null pointers as equal, and SDL returns
        // null for a button it cannot name.
        ASSERT_NE(WebInput::PadButtonName(i), nullptr) << i;
        EXPECT_STREQ(WebInput::PadButtonName(i), sdl) << i;
    }
    // 17 is the first index past the layout; null means no name, so a caller has to test for it
    // before using the text.
    EXPECT_EQ(WebInput::PadButtonName(17), nullptr);
}

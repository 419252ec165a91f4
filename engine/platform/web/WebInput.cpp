#include "engine/platform/web/WebInput.h"

#include <optional>

#include "engine/input/InputBindings.h"

namespace engine::web {

namespace {

// KeyboardEvent codes whose SDL names are not the code itself.
constexpr struct {
    std::string_view code, name;
} kKeyNames[] = {
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"Enter", "Return"},
    {"NumpadEnter", "Keypad Enter"},
    {"BrowserBack", "AC Back"},
    {"Minus", "-"},
    {"Equal", "="},
    {"BracketLeft", "["},
    {"BracketRight", "]"},
    {"Backslash", "\\"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"Backquote", "`"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"ShiftLeft", "Left Shift"},
    {"ShiftRight", "Right Shift"},
    {"ControlLeft", "Left Ctrl"},
    {"ControlRight", "Right Ctrl"},
    {"AltLeft", "Left Alt"},
    {"AltRight", "Right Alt"},
    {"MetaLeft", "Left GUI"},
    {"MetaRight", "Right GUI"},
    {"ContextMenu", "Menu"},
    {"NumLock", "Numlock"},
    {"NumpadDivide", "Keypad /"},
    {"NumpadMultiply", "Keypad *"},
    {"NumpadSubtract", "Keypad -"},
    {"NumpadAdd", "Keypad +"},
    {"NumpadDecimal", "Keypad ."},
};
// Named alike in both: the code is SDL's name.
constexpr std::string_view kSameNames[] = {"Space",  "Escape", "Backspace", "Tab",    "CapsLock", "Insert",
                                           "Delete", "Home",   "End",       "PageUp", "PageDown", "Pause",
                                           "ScrollLock", "PrintScreen"};

// The standard gamepad layout, by button index.
constexpr const char* kPadButtons[] = {"a",    "b",     "x",         "y",          "leftshoulder", "rightshoulder",
                                       "lefttrigger", "righttrigger", "back", "start", "leftstick", "rightstick",
                                       "dpup", "dpdown", "dpleft",    "dpright",    "guide"};
constexpr int kStickSlot = 32;  // held slots of the stick's four directions follow the buttons
// Indexed by axis * 2, plus 1 for the positive side, so the order must match the direction number
// computed in stick().
constexpr const char* kStickNames[] = {"leftx-", "leftx+", "lefty-", "lefty+"};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string WebInput::KeyName(std::string_view code, std::string_view key) {
    // Letters follow the player's layout, as SDL's key names do.
    if (key.size() == 1 && IsAsciiLetter(key[0]))
        return std::string(1, static_cast<char>(key[0] & ~0x20));
    // Reached when `key` is absent or not one ASCII letter, as on a Cyrillic layout, where it is
    // several UTF-8 bytes; the key's position then names it, so "KeyA" gives "A".
    if (code.size() == 4 && code.starts_with("Key") && IsAsciiLetter(code[3])) return std::string(code.substr(3));
    if (code.size() == 6 && code.starts_with("Digit")) return std::string(code.substr(5));
    // The exact length keeps "NumpadEnter" and the operators out of here; they are found in
    // kKeyNames.
    if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9')
        return "Keypad " + std::string(code.substr(6));
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
        return std::string(code);
    for (const auto& k : kKeyNames)
        if (k.code == code) return std::string(k.name);
    for (const std::string_view same : kSameNames)
        if (same == code) return std::string(code);
    return {};
}

// The table has 17 entries, so indices 17 to 31 of a button mask give nullptr and PadState skips
// them.
const char* WebInput::PadButtonName(int index) {
    constexpr int n = static_cast<int>(sizeof(kPadButtons) / sizeof(kPadButtons[0]));
    return index >= 0 && index < n ? kPadButtons[index] : nullptr;
}

void WebInput::SetPointerMapping(float referencePerCssX, float referencePerCssY, float pictureLeft, float pictureTop) {
    m_refPerCssX = referencePerCssX;
    m_refPerCssY = referencePerCssY;
    m_pictureLeft = pictureLeft;
    m_pictureTop = pictureTop;
}

void WebInput::pointerAt(float x, float y) {
    m_pending.pointerX = (x - m_pictureLeft) * m_refPerCssX;
    m_pending.pointerY = (y - m_pictureTop) * m_refPerCssY;
}

bool WebInput::KeyDown(std::string_view code, bool repeat, std::string_view key) {
    if (repeat) return m_keysHeld.contains(std::string(code));
    const std::string name = KeyName(code, key);
    if (name.empty()) return false;
    const bool capturing = InputBindings::capturing();
    const std::uint32_t logical = InputBindings::Press(InputDevice::Keyboard, name);
    if (logical == 0) return capturing;
    m_keysHeld[std::string(code)] = logical;
    m_pending.pressed |= logical;
    return true;
}

void WebInput::KeyUp(std::string_view code) {
    // What the key meant when it went down, even if it was rebound since.
    m_keysHeld.erase(std::string(code));
}
void WebInput::MouseDown(float x, float y) {
    if (m_pending.fingerDown) return;
    pointerAt(x, y);
    // A second down without an up between them moves the pointer but is not a new press.
    if (!m_pending.mouseDown) m_pending.pointerPressed = true;
    m_pending.mouseDown = true;
}

void WebInput::MouseMove(float x, float y) {
    if (!m_pending.fingerDown) pointerAt(x, y);
}

void WebInput::MouseUp(float x, float y) {
    // An up without a recorded down, such as a click that began outside the canvas, must not
    // produce a release.
    if (!m_pending.mouseDown) return;
    pointerAt(x, y);
    m_pending.mouseDown = false;
    m_pending.pointerReleased = true;
}

void WebInput::TouchStart(long id, float x, float y) {
    InputBindings::TouchUsed();
    if (m_pending.fingerDown || m_pending.mouseDown) return;  // a second finger does not move the pointer
    m_pending.fingerDown = true;
    m_finger = id;
    pointerAt(x, y);
    m_pending.pointerPressed = true;
}

void WebInput::TouchMove(long id, float x, float y) {
    if (m_pending.fingerDown && id == m_finger) pointerAt(x, y);
}

void WebInput::TouchEnd(long id, float x, float y) {
    // Only the finger that took the pointer can release it; others may come and go meanwhile.
    if (!m_pending.fingerDown || id != m_finger) return;
    pointerAt(x, y);
    m_pending.fingerDown = false;
    m_pending.pointerReleased = true;
}

void WebInput::pressPad(Pad& pad, int slot, const char* name) {
    if (const std::uint32_t keys = InputBindings::Press(InputDevice::Gamepad, name)) {
        pad.held[slot] = keys;
        m_pending.pressed |= keys;
    }
}

// Treats each axis as two opposite buttons. For axis 0 at -0.6, the travel is 0.6 for "leftx-",
// which is pressed in slot 32, and -0.6 for "leftx+", which is let go if it was pushed. At -0.4 a
// pushed "leftx-" stays pushed, and one at rest stays at rest.
void WebInput::stick(Pad& pad, int axis, double value) {
    for (const int sign : {-1, 1}) {
        const int direction = axis * 2 + (sign > 0 ? 1 : 0);
        const std::uint32_t bit = 1u << direction;
        const double travel = value * sign;
        // Past the press point it counts; it lets go only once back under the release point.
        if ((pad.stickPushed & bit) && travel < kStickRelease) {
            pad.stickPushed &= ~bit;
            pad.held.erase(kStickSlot + direction);
        } else if (!(pad.stickPushed & bit) && travel >= kStickPress) {
            // Set even if the direction has no binding, so pressPad runs once per push and not on
            // every sample.
            pad.stickPushed |= bit;
            pressPad(pad, kStickSlot + direction, kStickNames[direction]);
        }
    }
}

void WebInput::PadState(int index, std::uint32_t buttons, double stickX, double stickY) {
    if (index < 0 || index >= kMaxPads) return;
    Pad& pad = m_pads[index];
    for (int b = 0; b < 32; ++b) {
        const std::uint32_t bit = 1u << b;
        const char* name = PadButtonName(b);
        // The XOR leaves only buttons that changed: 0b0110 after 0b0011 releases button 0, presses
        // button 2 and leaves button 1 alone.
        if (!name || !((buttons ^ pad.buttonsDown) & bit)) continue;
        // A button that went down since the last sample is a press, as a key would be.
        if (buttons & bit) pressPad(pad, b, name);
        else pad.held.erase(b);
    }
    pad.buttonsDown = buttons;
    stick(pad, 0, stickX);
    stick(pad, 1, stickY);
}

void WebInput::PadGone(int index) {
    if (index < 0 || index >= kMaxPads) return;
    // Forgets the held inputs too, so a pad unplugged with a button down does not leave that
    // button held.
    m_pads[index] = Pad{};
}

void WebInput::ReleaseAll() {
    m_keysHeld.clear();
    for (Pad& pad : m_pads) pad = Pad{};
    m_pending.ReleasePointer();
}

void WebInput::Fill(InputCommand& cmd) {
    std::uint32_t held = 0;
    for (const auto& [code, keys] : m_keysHeld) held |= keys;
    for (const Pad& pad : m_pads)
        for (const auto& [slot, keys] : pad.held) held |= keys;
    m_pending.Fill(cmd, held);
}

}  // namespace engine::web

#include "engine/platform/web/WebInput.h"

#include <optional>

namespace engine::web {

namespace {

std::optional<Key> keyFor(std::string_view code) {
    struct Entry {
        std::string_view code;
        Key key;
    };
    static constexpr Entry kKeys[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},   {"ArrowDown", Key::Down},
        {"KeyA", Key::A},         {"KeyD", Key::D},           {"KeyW", Key::W},       {"KeyS", Key::S},
        {"Space", Key::Space},    {"Enter", Key::Enter},      {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},  {"BrowserBack", Key::Back}, {"KeyP", Key::P},       {"KeyM", Key::M},
        {"KeyR", Key::R},         {"F11", Key::F11},          {"Digit1", Key::Num1},  {"Numpad1", Key::Num1},
        {"Digit2", Key::Num2},    {"Numpad2", Key::Num2},     {"Digit3", Key::Num3},  {"Numpad3", Key::Num3},
        {"Digit4", Key::Num4},    {"Numpad4", Key::Num4},
    };
    for (const Entry& e : kKeys)
        if (e.code == code) return e.key;
    return std::nullopt;
}

// The standard gamepad layout: 0 A, 1 B, 8 back/select, 9 start, 12..15 the d-pad.
constexpr struct {
    int button;
    Key key;
} kPadButtons[] = {{0, Key::Space}, {1, Key::Back},  {8, Key::Back},  {9, Key::Enter},
                   {12, Key::Up},   {13, Key::Down}, {14, Key::Left}, {15, Key::Right}};

std::uint32_t stickBits(std::uint32_t held, double v, Key negative, Key positive) {
    const auto neg = InputCommand::Bit(negative), pos = InputCommand::Bit(positive);
    // Past the press point it counts; it lets go only once back under the release point.
    if (v <= -WebInput::kStickPress) held = (held | neg) & ~pos;
    else if (v >= WebInput::kStickPress) held = (held | pos) & ~neg;
    else if (v > -WebInput::kStickRelease && v < WebInput::kStickRelease) held &= ~(neg | pos);
    return held;
}

}  // namespace

void WebInput::SetPointerMapping(float referencePerCssX, float referencePerCssY) {
    m_refPerCssX = referencePerCssX;
    m_refPerCssY = referencePerCssY;
}

void WebInput::press(Key key, std::uint32_t& held) {
    if (!(held & InputCommand::Bit(key))) m_pending.pressed |= InputCommand::Bit(key);
    held |= InputCommand::Bit(key);
}

void WebInput::pointerAt(float x, float y) {
    m_pending.pointerX = x * m_refPerCssX;
    m_pending.pointerY = y * m_refPerCssY;
}

void WebInput::KeyDown(std::string_view code, bool repeat) {
    if (repeat) return;
    if (const auto key = keyFor(code)) press(*key, m_keyboardHeld);
}

void WebInput::KeyUp(std::string_view code) {
    if (const auto key = keyFor(code)) m_keyboardHeld &= ~InputCommand::Bit(*key);
}

void WebInput::MouseDown(float x, float y) {
    if (m_pending.fingerDown) return;
    pointerAt(x, y);
    if (!m_pending.mouseDown) m_pending.pointerPressed = true;
    m_pending.mouseDown = true;
}

void WebInput::MouseMove(float x, float y) {
    if (!m_pending.fingerDown) pointerAt(x, y);
}

void WebInput::MouseUp(float x, float y) {
    if (!m_pending.mouseDown) return;
    pointerAt(x, y);
    m_pending.mouseDown = false;
    m_pending.pointerReleased = true;
}

void WebInput::TouchStart(long id, float x, float y) {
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
    if (!m_pending.fingerDown || id != m_finger) return;
    pointerAt(x, y);
    m_pending.fingerDown = false;
    m_pending.pointerReleased = true;
}

void WebInput::PadState(int pad, std::uint32_t buttons, double stickX, double stickY) {
    if (pad < 0 || pad >= kMaxPads) return;
    std::uint32_t held = 0;
    for (const auto& b : kPadButtons)
        if (buttons & (1u << b.button)) held |= InputCommand::Bit(b.key);
    // A button that went down since the last sample is a press, as a key would be.
    m_pending.pressed |= held & ~m_padButtons[pad];
    m_padButtons[pad] = held;
    std::uint32_t stick = stickBits(m_padStick[pad], stickX, Key::Left, Key::Right);
    stick = stickBits(stick, stickY, Key::Up, Key::Down);
    m_pending.pressed |= stick & ~m_padStick[pad];
    m_padStick[pad] = stick;
}

void WebInput::PadGone(int pad) {
    if (pad < 0 || pad >= kMaxPads) return;
    m_padButtons[pad] = m_padStick[pad] = 0;
}

void WebInput::ReleaseAll() {
    m_keyboardHeld = 0;
    for (int i = 0; i < kMaxPads; ++i) m_padButtons[i] = m_padStick[i] = 0;
    m_pending.ReleasePointer();
}

void WebInput::Fill(InputCommand& cmd) {
    std::uint32_t held = m_keyboardHeld;
    for (int i = 0; i < kMaxPads; ++i) held |= m_padButtons[i] | m_padStick[i];
    m_pending.Fill(cmd, held);
}

}  // namespace engine::web

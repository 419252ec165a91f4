#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/input/InputBindings.h"

namespace engine::sdl {

namespace {

// Copied into a string because SDL may reuse the returned buffer on its next call.
std::string keyName(SDL_Keycode code) {
    // The second Return key some keyboards have answers to whatever Return is bound to.
    return SDL_GetKeyName(code == SDLK_RETURN2 ? SDLK_RETURN : code);
}

}  // namespace

void SdlInput::SetPointerMapping(float windowWidth, float windowHeight, float referencePerPointX,
                                 float referencePerPointY, float pictureLeft, float pictureTop) {
    m_pictureLeft = pictureLeft;
    m_pictureTop = pictureTop;
    m_windowWidth = windowWidth > 0 ? windowWidth : 1;
    m_windowHeight = windowHeight > 0 ? windowHeight : 1;
    m_refPerPointX = referencePerPointX;
    m_refPerPointY = referencePerPointY;
}

void SdlInput::stickAxis(std::unordered_map<std::int32_t, std::uint32_t>& held, int axis, const char* name, int value) {
    for (const int sign : {-1, 1}) {
        const std::int32_t slot = axis * 2 + (sign > 0 ? 1 : 0);
        const int travel = value * sign;
        const bool isHeld = held.contains(slot);
        if (isHeld && travel < kStickRelease) held.erase(slot);
        if (isHeld || travel < kStickPress) continue;
        const std::string direction = std::string(name) + (sign > 0 ? "+" : "-");
        if (const std::uint32_t keys = InputBindings::Press(InputDevice::Gamepad, direction)) {
            held[slot] = keys;
            m_pending.pressed |= keys;
        }
    }
}

void SdlInput::triggerAxis(std::unordered_map<std::int32_t, std::uint32_t>& held, int axis, const char* name, int value) {
    const std::int32_t slot = axis * 2 + 1;
    if (held.contains(slot)) {
        if (value < kStickRelease) held.erase(slot);
        return;
    }
    if (value < kStickPress) return;
    if (const std::uint32_t keys = InputBindings::Press(InputDevice::Gamepad, name)) {
        held[slot] = keys;
        m_pending.pressed |= keys;
    }
}

void SdlInput::pointerAt(float windowX, float windowY) {
    m_pending.pointerX = (windowX - m_pictureLeft) * m_refPerPointX;
    m_pending.pointerY = (windowY - m_pictureTop) * m_refPerPointY;
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is not a new press: a held arrow must not change lanes over and over.
            if (e.key.repeat) break;
            if (const std::uint32_t keys = InputBindings::Press(InputDevice::Keyboard, keyName(e.key.keysym.sym))) {
                m_keysHeld[e.key.keysym.sym] = keys;
                m_pending.pressed |= keys;
            }
            break;
        case SDL_KEYUP:
            // What the key meant when it went down, even if it was rebound since.
            m_keysHeld.erase(e.key.keysym.sym);
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
            if (!name) break;
            if (const std::uint32_t keys = InputBindings::Press(InputDevice::Gamepad, name)) {
                m_pads[e.cbutton.which].buttonsHeld[e.cbutton.button] = keys;
                m_pending.pressed |= keys;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONUP:
            if (const auto pad = m_pads.find(e.cbutton.which); pad != m_pads.end())
                pad->second.buttonsHeld.erase(e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            Pad& pad = m_pads[e.caxis.which];
            // The left stick steers and moves the focus; SDL's stick y grows downwards, so
            // "lefty-" is up. The triggers bind like buttons.
            const auto axis = SDL_GameControllerAxis(e.caxis.axis);
            if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickAxis(pad.stickHeld, axis, SDL_GameControllerGetStringForAxis(axis), e.caxis.value);
            else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                triggerAxis(pad.stickHeld, axis, SDL_GameControllerGetStringForAxis(axis), e.caxis.value);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Whatever an unplugged pad held is let go.
            m_pads.erase(e.cdevice.which);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as a mouse; the finger events below already cover them.
            if (e.motion.which == SDL_TOUCH_MOUSEID || m_pending.fingerDown) break;
            pointerAt(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_pending.fingerDown) break;
            pointerAt(float(e.button.x), float(e.button.y));
            if (!m_pending.mouseDown) m_pending.pointerPressed = true;
            m_pending.mouseDown = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_pending.mouseDown) break;
            pointerAt(float(e.button.x), float(e.button.y));
            m_pending.mouseDown = false;
            m_pending.pointerReleased = true;
            break;
        case SDL_FINGERDOWN:
            InputBindings::TouchUsed();
            if (m_pending.fingerDown || m_pending.mouseDown) break;  // a second finger does not move the pointer
            m_pending.fingerDown = true;
            m_finger = e.tfinger.fingerId;
            pointerAt(e.tfinger.x * m_windowWidth, e.tfinger.y * m_windowHeight);
            m_pending.pointerPressed = true;
            break;
        case SDL_FINGERMOTION:
            if (m_pending.fingerDown && e.tfinger.fingerId == m_finger)
                pointerAt(e.tfinger.x * m_windowWidth, e.tfinger.y * m_windowHeight);
            break;
        case SDL_FINGERUP:
            if (!m_pending.fingerDown || e.tfinger.fingerId != m_finger) break;
            pointerAt(e.tfinger.x * m_windowWidth, e.tfinger.y * m_windowHeight);
            m_pending.fingerDown = false;
            m_pending.pointerReleased = true;
            break;
        default: break;
    }
}

// Pads keep their entries but hold nothing. A key still down counts again only after a fresh
// key-down, as repeats are skipped, while a stick still pushed registers as a new press on its
// next motion event past the press travel.
void SdlInput::ReleaseAll() {
    m_keysHeld.clear();
    for (auto& [id, pad] : m_pads) pad = {};
    m_pending.ReleasePointer();
}

void SdlInput::Fill(InputCommand& cmd) {
    std::uint32_t held = 0;
    for (const auto& [code, keys] : m_keysHeld) held |= keys;
    for (const auto& [id, pad] : m_pads) {
        for (const auto& [slot, keys] : pad.stickHeld) held |= keys;
        for (const auto& [button, keys] : pad.buttonsHeld) held |= keys;
    }
    m_pending.Fill(cmd, held);
}

}  // namespace engine::sdl

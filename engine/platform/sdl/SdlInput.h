#pragma once
// Turns SDL's keyboard, mouse, touch and game controller events into the game's InputCommand.
// Pure bookkeeping over events it is handed, so it needs no window and tests can feed it
// synthetic events.
//
// Keys: arrows, A/D/W/S, space, Enter (either one), Escape, the phone's back key, P/M/R, F11,
// 1-4. Controllers: d-pad and left stick act as the arrows, A as space (the main action),
// B and Back as the back key, Start as Enter. Mouse and the first finger are one pointer.

#include <cstdint>
#include <unordered_map>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine::sdl {

class SdlInput {
public:
    // How window points become the pointer's reference pixels (see Platform's PumpEvents).
    // `windowWidth/Height` are in points, as SDL's mouse positions are.
    void SetPointerMapping(float windowWidth, float windowHeight, float referencePerPointX, float referencePerPointY);

    // Folds one event in. Events it has no use for are ignored.
    void Handle(const SDL_Event& event);

    // Everything held is let go (focus went elsewhere: the key-up events will not come to us).
    void ReleaseAll();

    // Held keys, keys that went down since the last call, the pointer; then starts a new period.
    // A key pressed and released between two calls is reported as pressed, not held.
    void Fill(InputCommand& cmd);

    // Stick travel past which it counts as a direction, and below which it lets go again.
    static constexpr int kStickPress = 16384;
    static constexpr int kStickRelease = 9830;

private:
    void press(Key key, std::uint32_t& sourceHeld);
    static void release(Key key, std::uint32_t& sourceHeld);
    void stickAxis(std::uint32_t& held, int value, Key negative, Key positive);
    void pointerAt(float windowX, float windowY);

    std::uint32_t m_keyboardHeld = 0;
    struct Pad {
        std::uint32_t buttonsHeld = 0;
        std::uint32_t stickHeld = 0;
    };
    std::unordered_map<std::int32_t, Pad> m_pads;  // by joystick instance id
    std::uint32_t m_pressed = 0;

    float m_windowWidth = 1, m_windowHeight = 1;
    float m_refPerPointX = 1, m_refPerPointY = 1;
    float m_pointerX = 0, m_pointerY = 0;
    bool m_mouseDown = false;
    bool m_fingerDown = false;
    std::int64_t m_finger = 0;  // the finger that owns the pointer while one is down
    bool m_pointerPressed = false, m_pointerReleased = false;
};

}  // namespace engine::sdl

#pragma once
// Turns SDL's keyboard, mouse, touch and game controller events into the game's InputCommand.
// Pure bookkeeping over events it is handed, so it needs no window and tests can feed it
// synthetic events.
//
// Keys, pad buttons, the left stick's directions and the triggers mean what the player's
// bindings say (engine/input/InputBindings.h; by default arrows or A/D/W/S steer and move,
// space fires, Enter confirms, Escape and the phone's back key go back, P pauses, M mutes,
// R restarts, F11 and F12 are fullscreen and screenshot; on a pad the d-pad and the stick, A,
// Start, B and Back). Mouse and the first finger are one pointer.

#include <cstdint>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/input/PendingInput.h"

union SDL_Event;

namespace engine::sdl {

class SdlInput {
public:
    // How window points become the pointer's reference pixels (see Platform's PumpEvents).
    // `windowWidth/Height` are in points, as SDL's mouse positions are; the picture's top-left
    // corner sits `pictureLeft/Top` points into the window (the bars of a letterbox before it).
    void SetPointerMapping(float windowWidth, float windowHeight, float referencePerPointX, float referencePerPointY,
                           float pictureLeft = 0, float pictureTop = 0);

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
    // One stick axis: each of its two directions is a named pad input ("leftx-", "leftx+"),
    // bound like a button, held while pushed past the press travel.
    void stickAxis(std::unordered_map<std::int32_t, std::uint32_t>& held, int axis, const char* name, int value);
    // A trigger pulled past the press travel is a press of the input `name` ("lefttrigger").
    void triggerAxis(std::unordered_map<std::int32_t, std::uint32_t>& held, int axis, const char* name, int value);
    void pointerAt(float windowX, float windowY);

    // Held keys and buttons with the logical keys (InputCommand bits) each went down as.
    std::unordered_map<std::int32_t, std::uint32_t> m_keysHeld;
    struct Pad {
        std::unordered_map<std::int32_t, std::uint32_t> buttonsHeld;
        std::unordered_map<std::int32_t, std::uint32_t> stickHeld;  // by axis * 2 + (positive ? 1 : 0)
    };
    std::unordered_map<std::int32_t, Pad> m_pads;  // by joystick instance id

    float m_windowWidth = 1, m_windowHeight = 1;
    float m_refPerPointX = 1, m_refPerPointY = 1;
    float m_pictureLeft = 0, m_pictureTop = 0;  // window points
    std::int64_t m_finger = 0;  // the finger that owns the pointer while one is down
    PendingInput m_pending;
};

}  // namespace engine::sdl

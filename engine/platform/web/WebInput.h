#pragma once
// The browser's keyboard, mouse, touch and gamepad state as the game's InputCommand, with the
// same keys and the same rules as the desktop's: auto-repeat is no new press, the mouse and the
// first finger are one pointer, a pad's d-pad and left stick act as the arrows.
#include <cstdint>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/PendingInput.h"

namespace engine::web {

class WebInput {
  public:
    // Canvas CSS pixels -> reference canvas pixels.
    void SetPointerMapping(float referencePerCssX, float referencePerCssY);

    // `code` is the KeyboardEvent's code ("ArrowLeft", "KeyA", "Space", ...).
    void KeyDown(std::string_view code, bool repeat);
    void KeyUp(std::string_view code);
    // Positions in CSS pixels from the canvas's top left.
    void MouseDown(float x, float y);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);
    void TouchStart(long id, float x, float y);
    void TouchMove(long id, float x, float y);
    void TouchEnd(long id, float x, float y);

    // A pad in the browser's standard layout, sampled each frame: which of its buttons are
    // down (bit i = button i) and where its left stick points (-1 .. 1, y down).
    void PadState(int pad, std::uint32_t buttons, double stickX, double stickY);
    void PadGone(int pad);

    void ReleaseAll();
    void Fill(InputCommand& cmd);

    static constexpr double kStickPress = 0.5, kStickRelease = 0.3;
    static constexpr int kMaxPads = 4;

  private:
    void press(Key key, std::uint32_t& held);
    void pointerAt(float x, float y);

    std::uint32_t m_keyboardHeld = 0;
    std::uint32_t m_padButtons[kMaxPads] = {}, m_padStick[kMaxPads] = {};
    float m_refPerCssX = 1, m_refPerCssY = 1;
    long m_finger = 0;
    PendingInput m_pending;
};

}  // namespace engine::web

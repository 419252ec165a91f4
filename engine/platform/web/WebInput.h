#pragma once
// The browser's keyboard, mouse, touch and gamepad state as the game's InputCommand, with the
// same bindings and the same rules as the desktop's: keys and pad inputs are named as SDL
// names them, so one bindings file means the same in the page and in the desktop game;
// auto-repeat is no new press; the mouse and the first finger are one pointer.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/input/PendingInput.h"

namespace engine::web {

class WebInput {
  public:
    // Canvas CSS pixels -> reference canvas pixels; the picture's top-left corner sits
    // `pictureLeft/Top` CSS pixels into the canvas (the bars of a letterbox before it).
    void SetPointerMapping(float referencePerCssX, float referencePerCssY, float pictureLeft = 0,
                           float pictureTop = 0);

    // `code` is the KeyboardEvent's code ("ArrowLeft", "KeyA", "Space", ...), `key` its key
    // ("a", "Enter", ...). True when the press meant something to the game (or was captured
    // for a rebinding), so the page may keep the browser from acting on it too.
    bool KeyDown(std::string_view code, bool repeat, std::string_view key = {});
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

    // The name SDL gives the key a KeyboardEvent reports: "Left" for "ArrowLeft", "Return" for
    // "Enter", the letter a layout puts on the key; "" for keys the game does not name.
    static std::string KeyName(std::string_view code, std::string_view key = {});
    // SDL's name of button `index` of the standard layout ("a", "dpleft", ...), or nullptr.
    static const char* PadButtonName(int index);

    static constexpr double kStickPress = 0.5, kStickRelease = 0.3;
    static constexpr int kMaxPads = 4;

  private:
    struct Pad {
        std::uint32_t buttonsDown = 0;       // as last sampled, bound or not
        std::uint32_t stickPushed = 0;       // bit per direction, with the stick's hysteresis
        std::unordered_map<int, std::uint32_t> held;   // buttons (0..31) and directions (32..35) -> keys
    };
    void pressPad(Pad& pad, int slot, const char* name);
    void stick(Pad& pad, int axis, double value);
    void pointerAt(float x, float y);

    std::unordered_map<std::string, std::uint32_t> m_keysHeld;  // by code, with the keys each went down as
    std::array<Pad, kMaxPads> m_pads{};
    float m_refPerCssX = 1, m_refPerCssY = 1;
    float m_pictureLeft = 0, m_pictureTop = 0;  // CSS pixels
    long m_finger = 0;
    PendingInput m_pending;
};

}  // namespace engine::web

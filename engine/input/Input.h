#pragma once
// What the player does, one small command per tick. The window's devices, the input script
// (--script) and the autopilot all write an InputCommand; the game loop hands exactly one to
// Input::Submit before each frame's Update, and game code reads it through Input. So a
// recorded or scripted run feeds the game the same thing a player's hands would.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

enum class Key : std::uint8_t {
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Space,
    Enter,
    Escape,
    Back,  // Back: the phone's back key; Escape reads as Back too
    P,
    M,
    R,
    F11,
    Num1,
    Num2,
    Num3,
    Num4,
    F12,
    Count
};

// Name as written in scripts ("left", "space", "escape", "1"...), case-insensitive.
std::optional<Key> KeyFromName(std::string_view name);
const char* KeyName(Key key);

struct InputCommand {
    std::uint32_t keysDown = 0;     // held during this tick
    std::uint32_t keysPressed = 0;  // went down since the previous tick
    // Pointer (mouse or touch) in canvas pixels of the 720x1280 reference canvas.
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    bool pointerDown = false;      // held
    bool pointerPressed = false;   // went down this tick
    bool pointerReleased = false;  // went up this tick

    static constexpr std::uint32_t Bit(Key k) { return 1u << static_cast<unsigned>(k); }
    void Press(Key k) {  // down this tick (edge and hold)
        keysDown |= Bit(k);
        keysPressed |= Bit(k);
    }
    void Hold(Key k) { keysDown |= Bit(k); }
    bool operator==(const InputCommand&) const = default;
};
static_assert(static_cast<unsigned>(Key::Count) <= 32, "keys must fit the command's bitmask");

class Input {
  public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    // The back key or Escape went down this tick.
    static bool GetBackKeyDown();
    static bool anyKeyDown();
    static Vector2 pointer();
    static bool pointerDown();
    static bool pointerPressed();
    static bool pointerReleased();
    static const InputCommand& current();

    static void Submit(const InputCommand& cmd);
    // Marks keys as handled for the rest of this tick: GetKeyDown no longer sees them go down.
    // The UI takes the keys it acts on, so one press never both presses a dialog's button and
    // reaches the game under it.
    static void Consume(std::uint32_t keyBits);
    static void Reset();
};

}  // namespace engine

#pragma once
// Scripted input for repeatable runs (--script FILE). One event per line:
//
//   # a comment (blank lines are ignored too)
//   <frame> press <key>          key down on that frame only (a tap)
//   <frame> down <key>           key held from that frame on ...
//   <frame> up <key>             ... until this frame (released on it)
//   <frame> tap <x> <y>          pointer pressed at (x, y) on that frame, released on the next
//   <frame> pointer-down <x> <y> pointer pressed and held from that frame ...
//   <frame> pointer-up           ... released on this frame
//   <frame> quit                 the run ends after that frame
//
// <frame> is the 1-based tick number (Time::frameCount() during the tick); lines may come in
// any order. <x> <y> are canvas pixels of the 720x1280 reference canvas, y down. Key names
// as in KeyFromName: left, right, up, down, a, d, w, s, space, enter, escape, back, p, m, r,
// f11, f12, 1-4. Frame 60 is one second in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputScript {
  public:
    // nullopt and a message "line N: ..." in `error` on a malformed line.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<InputScript> LoadFile(const std::string& path, std::string& error);

    // Adds the script's state for `frame` to `cmd` (on top of what devices wrote). Frames must
    // be asked for in increasing order.
    void Apply(std::int64_t frame, InputCommand& cmd);
    // The frame after which the script ends the run, if it says so.
    std::optional<std::int64_t> quitFrame() const { return m_quitFrame; }

  private:
    enum class Op : std::uint8_t { Press, Down, Up, Tap, PointerDown, PointerUp };
    struct Event {
        std::int64_t frame;
        Op op;
        Key key;
        float x, y;
        std::size_t line;
    };
    std::vector<Event> m_events;
    std::size_t m_next = 0;
    std::uint32_t m_held = 0;
    bool m_pointerHeld = false;
    bool m_releasePointerNext = false;
    float m_px = 0.0f, m_py = 0.0f;
    std::optional<std::int64_t> m_quitFrame;
};

}  // namespace engine

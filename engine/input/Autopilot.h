#pragma once
// The bot that plays headless runs (--autopilot). Game code installs it (the play scene knows
// what to look at); the loop calls it once per tick, after devices and script, before
// Input::Submit, and only when the run was started with --autopilot. It may only write the
// command, so what it proves holds for a player's keys as well.
#include <functional>

#include "engine/input/Input.h"

namespace engine {

class Autopilot {
  public:
    using Fn = std::function<void(InputCommand&)>;
    static void Set(Fn fn) {
        m_fn() = std::move(fn);
        ++m_generation();
    }
    // The bot installed now, so a scene can put another in front of it, and a count of installs:
    // a bot that drives on top of a scene's own can tell whether the scene installed one since.
    static const Fn& current() { return m_fn(); }
    static unsigned generation() { return m_generation(); }
    static bool installed() { return static_cast<bool>(m_fn()); }
    static bool enabled() { return m_enabled(); }
    static void SetEnabled(bool on) { m_enabled() = on; }
    static void Apply(InputCommand& cmd) {
        if (m_enabled() && m_fn()) m_fn()(cmd);
    }

  private:
    static Fn& m_fn() {
        static Fn f;
        return f;
    }
    static unsigned& m_generation() {
        static unsigned g = 0;
        return g;
    }
    static bool& m_enabled() {
        static bool e = false;
        return e;
    }
};

}  // namespace engine

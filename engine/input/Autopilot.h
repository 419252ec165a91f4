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
        fn_() = std::move(fn);
        ++generation_();
    }
    // The bot installed now, so a scene can put another in front of it, and a count of installs:
    // a bot that drives on top of a scene's own can tell whether the scene installed one since.
    static const Fn& current() { return fn_(); }
    static unsigned generation() { return generation_(); }
    static bool installed() { return static_cast<bool>(fn_()); }
    static bool enabled() { return enabled_(); }
    static void SetEnabled(bool on) { enabled_() = on; }
    static void Apply(InputCommand& cmd) {
        if (enabled_() && fn_()) fn_()(cmd);
    }

  private:
    static Fn& fn_() {
        static Fn f;
        return f;
    }
    static unsigned& generation_() {
        static unsigned g = 0;
        return g;
    }
    static bool& enabled_() {
        static bool e = false;
        return e;
    }
};

}  // namespace engine

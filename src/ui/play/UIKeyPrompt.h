#pragma once
// A small caption beside an on-screen button naming the key that presses it, read from the
// player's bindings on the device last used and rewritten whenever either changes, so the
// screen never teaches a key that no longer works. Without a key the pill it sits on hides.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/InputBindings.h"

namespace engine {
class Text;
}

class UIKeyPrompt : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Action action = engine::Action::Fire;

    void Awake() override { Refresh(); }
    // A dialog's prompt waits closed while the player rebinds; it must not open on the old key.
    void OnEnable() override { Refresh(); }
    void Update() override;
    void Refresh();

private:
    std::uint32_t m_shown = 0;
};

#pragma once
// High contrast for screens built of buttons and cards: while it is on, every button face is
// darkened (hue kept) until white words on it clear 7:1, and light-coloured words are lifted
// toward white; turning it off gives every colour back. Faces and words are gathered on the
// first frame, so whatever the scene built before then is covered.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Graphic;
}

class UIHighContrast : public engine::Behaviour {
public:
    void Update() override;

    // The colour each kind of part takes with high contrast on.
    static engine::Color Face(engine::Color c);
    static engine::Color Words(engine::Color c);

private:
    struct Part {
        engine::Ref<engine::Graphic> graphic;
        engine::Color normal;
        bool face;
    };
    void Gather();
    void Apply(bool on);
    std::vector<Part> m_parts;
    bool m_gathered = false;
    std::uint32_t m_applied = ~0u;
};

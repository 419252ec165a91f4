#pragma once
// High contrast for screens built of buttons and cards: while it is on, every button face is
// lifted toward white (hue kept) and made solid, so it stands out light against the dark card it
// sits on, and the words and white icons on it turn to dark ink that clears 7:1 on it; light
// words elsewhere are lifted toward white. Turning it off gives every colour back. Faces and words
// are gathered on the first frame, so whatever the scene built before then is covered.
#include <cstdint>
#include <optional>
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
    // Words and white icons on a face.
    static engine::Color Ink(engine::Color c);

private:
    enum class Kind { face, onFace, words };
    struct Part {
        engine::Ref<engine::Graphic> graphic;
        engine::Color normal;
        Kind kind;
        std::optional<engine::Color> outline;  // of words on a face, which drop it: ink needs none
        float outlineDistance = 0.0f;
    };
    void Gather();
    void Apply(bool on);
    std::vector<Part> m_parts;
    bool m_gathered = false;
    std::uint32_t m_applied = ~0u;
};

#pragma once
// Paints the HUD's meaningful colours from the player's palette and contrast settings, again
// whenever they change.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "framework/CuePalette.h"

namespace engine {
class Graphic;
}

class UICueTint : public engine::Behaviour {
public:
    struct Part {
        engine::Ref<engine::Graphic> graphic;
        Cue cue;
    };
    std::vector<Part> parts;

    void Awake() override { Apply(); }
    void Update() override;
    void Apply();

private:
    std::uint32_t m_applied = 0;
};

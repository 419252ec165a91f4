#pragma once
// Recolours an item's badge for the player's colour-vision palette: the parts painted in the
// item's own colour take the palette's hue for its cue, and get their authored colour back on
// the normal palette. The badge's outline (round for good items, a diamond for bad ones) and
// its glyph tell the items apart whatever the colours.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "framework/CuePalette.h"

namespace engine {
class MeshRenderer;
}

class ItemPalette : public engine::Behaviour {
public:
    Cue cue = Cue::Fast;
    engine::Color authored;  // the item's own colour (editor)

    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override;

private:
    void Apply();
    std::vector<engine::MeshRenderer*> m_parts;  // this object's own children, found at wake-up
    std::uint32_t m_applied = ~0u;
};

#pragma once
// A screen's second layout for large text: where labels' boxes (and the buttons and cards
// around them) must grow for the player's text size to show, they move between the normal
// layout and the one for double size, in step with the chosen size.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

class UIReadingLayout : public engine::Behaviour {
public:
    struct Place {
        engine::Vector2 position;
        engine::Vector2 size;
    };
    struct Slot {
        engine::Ref<engine::RectTransform> rect;
        Place normal;
        Place large;  // at text size 2 (same anchor and pivot)
    };
    std::vector<Slot> slots;

    // Adds a slot for `rect`, taking its normal place from where it stands now.
    void Add(engine::RectTransform* rect, engine::Vector2 largePosition, engine::Vector2 largeSize);

    // How far the chosen text size is from the normal layout to the large one: 0 to 1.
    static float LargeShare();

    void Awake() override { Apply(); }
    void Update() override;
    void Apply();

private:
    std::uint32_t m_applied = ~0u;
};

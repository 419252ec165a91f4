#pragma once
// Labels read as one set (the tutorial's rules), stacked top to bottom in a room of their
// parent, all at one size when the player picks larger text: the largest of the steps toward the
// player's size at which every one of them, wrapped to the room's width, fits the room together.
// Each label's box is cut to its own lines at that size, so none is drawn larger than the rest,
// and the set is centred in the room. At normal size the labels stay where the scene put them.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class Text;
}  // namespace engine

class UIReadingStack : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> labels;  // top to bottom, anchored and pivoted at the parent's top
    float top = 0, bottom = 0;  // the room at large text, in units under the parent's top edge
    float width = 0;            // the labels' width at large text
    float gap = 16;             // at least, between two labels

    // After every Update, so the parent has taken its size for the frame.
    void LateUpdate() override;
    void Apply();

private:
    struct Place {
        engine::Vector2 position, size;
    };
    std::vector<Place> m_normal;
    std::uint32_t m_applied = ~0u;
};

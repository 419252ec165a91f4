#pragma once
// A dialog card whose rows may go (an offer taken, a continue no longer on offer): the card
// closes up around a hidden row, so no hole is left where it stood. The card keeps its centre;
// what hangs from its top and what stands on its bottom both move in, so the rows around the
// gap meet with the spacing the card had between its other rows.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class UICardRows : public engine::Behaviour {
public:
    struct Row {
        engine::Ref<engine::GameObject> row;
        // What the card gives back while the row is hidden: its height and the gap above it,
        // at text size 1 and at text size 2 (the card's large layout).
        float normal = 0.0f;
        float large = 0.0f;
    };
    engine::Ref<engine::RectTransform> card;
    float normalHeight = 0.0f;  // the card with every row shown
    float largeHeight = 0.0f;
    std::vector<Row> rows;

    // Sizes the card for the rows shown now (also done every frame, after the text-size layout).
    void Apply();
    void LateUpdate() override { Apply(); }
};

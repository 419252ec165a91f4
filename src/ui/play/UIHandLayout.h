#pragma once
// The play controls' two layouts: the two-thumb one (steering in both bottom corners, the
// missile between them) and the one-hand layout for the left hand, which gathers steering
// and the missile within the left thumb's reach. Switching applies at once, mid-run too.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

class UIHandLayout : public engine::Behaviour {
public:
    struct Place {
        engine::Vector2 anchor;
        engine::Vector2 position;
        engine::Vector2 size;
        float scale = 1.0f;  // of the whole button, ring, icon and prompt alike
    };
    struct Slot {
        engine::Ref<engine::RectTransform> rect;
        Place twoThumbs;
        Place leftHand;
    };
    std::vector<Slot> slots;

    void Awake() override { Apply(); }
    void Update() override;
    void Apply();
    bool isLeftHanded() const { return m_leftHanded; }

private:
    std::uint32_t m_applied = 0;
    bool m_leftHanded = false;
};

#pragma once
// The drivers the player can choose (index = character index of the progress record): one
// look each, drawn by the same code for the play screen's corner face and the character shop,
// so the face on the road is the one the player picked.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

class UIFaceLogic;

namespace scene {

enum class Hair { Short, Long, Spiky, Bun, Cap, Bob };

struct DriverLook {
    engine::Color skin;
    engine::Color hair;
    Hair style;
    engine::Color suit;
    bool glasses;
};

constexpr std::size_t kDriverCount = 6;
const DriverLook& GetDriverLook(std::size_t index);

// One face of a driver in a 110 x 110 box centred on the parent; mood 0 idle, 1 debuff, 2 fever.
engine::GameObject* BuildDriverFace(engine::Transform* parent, std::size_t index, int mood);
// The three moods under `face`'s object, set as its idle, debuff and fever looks.
void BuildFaceMoods(UIFaceLogic* face, std::size_t index);

}  // namespace scene

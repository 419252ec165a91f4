#pragma once
// The main menu's plate under its start button: the chosen driver's face and the chosen car,
// turning on a stand of its own, with their names.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

class UIChosenRide;

namespace scene {

// Builds the plate under `menu` at `pos` (centre-anchored) and the car's stand under `root`,
// far from everything the menu's and the shops' cameras film.
UIChosenRide* BuildChosenRide(engine::Transform* menu, engine::Transform* root, engine::Vector2 pos);

}  // namespace scene

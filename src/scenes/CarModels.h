#pragma once
// The ten car bodies the player can drive, built from primitives. Index = car index of
// the progress record; each has its own silhouette and paint so it reads at a glance.
#include <cstddef>
#include <string_view>

#include "engine/core/GameObject.h"

namespace scene {

constexpr std::size_t kCarModelCount = 10;

std::string_view CarModelName(std::size_t index);
// A body under parent: a root named "car_<index>" holding its parts (and a driver in
// the seat). Length about 1.3 along +z, width about 0.75, standing on y = 0.
engine::GameObject* BuildCarModel(std::size_t index, engine::Transform* parent);

}  // namespace scene

#pragma once
// The game's own data is checked once before the first scene: a missing or damaged asset
// stops the game with one line naming the file, rather than a road that never comes (and a
// bot that waits for it) or a crash deep inside a scene.
#include <optional>
#include <string>

namespace scene {

// Why the assets cannot be used, naming the folder or file; nothing when they can.
std::optional<std::string> AssetProblem();

}  // namespace scene

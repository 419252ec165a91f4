#pragma once
// What both scenes of the old lane runner are made of: the character, the robots, the
// five-lane course, the camera, the labels, and the summary's best distance.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "scenes/SceneVisuals.h"

namespace engine {
class Text;
}

namespace scene::legacy {

// The character's model under `parent` (feet at the parent's origin), with its animator.
void AddRovovoModel(engine::GameObject* character);
// One robot obstacle: tagged "Robo", a solid box collider, a body with a face.
engine::GameObject* MakeRobo(engine::Transform* parent);
// A slab of the course from z0 to z0 + length: ground, lane lines and side walls.
engine::GameObject* MakeSlab(engine::Transform* parent, float z0, float length);
// The camera behind and above `position`, with sky, fog and the sun.
engine::GameObject* MakeCamera(engine::Transform* parent, engine::Vector3 position);
// A canvas object under `parent`.
engine::GameObject* MakeCanvas(engine::Transform* parent);
engine::Text* MakeLabel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size, int fontSize, engine::Color color);

// Adds "high_score" (the stored best, read after the last frame) to a headless run's summary.
void AddHighScoreToSummary();

}  // namespace scene::legacy

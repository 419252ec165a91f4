#pragma once
// Turns the authored road data (StageData) into templates the play scene
// instantiates: one per spawned object ("Enemy/<name>"), one per road tile
// ("Stage/<tile name>"), the homing missile ("Missile/Enemy_missile") and its
// blast ("Missile/explosion"). They are registered with Resources, so they are
// built on first use and rebuilt after a world reset.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/StageData.h"

namespace stage_content {

// Loads the data and registers every template; false (with *error) when the data is bad.
// Later calls only report the first outcome.
bool Register(std::string* error = nullptr);
const StageData* Data();

// The tile templates of each set, in authored order (nullptr entries never appear).
std::array<std::vector<const engine::GameObject*>, kTileSetCount> TileSets();

inline const char* kMissileTemplate = "Missile/Enemy_missile";
inline const char* kExplosionTemplate = "Missile/explosion";

// The look of a template part under `parent` (no-op where the build has no renderer).
void AddParts(engine::GameObject* root, const std::vector<PartDef>& parts, float spinDegreesPerSecond);

}  // namespace stage_content

#pragma once
// The colours of the road surface: each tile set's asphalt and verge as its file names them,
// a blend of two sets for the tile where one gives way to the next, and what high contrast
// makes of them: asphalt dark enough that the white lines on it clear 7:1 and every cue
// colour of every palette clears 3:1, verges lifted until they stand 3:1 apart from it.
// Palettes leave the surface alone: its hues carry no meaning, the cues on it do.
#include "engine/math/Color.h"
#include "game/StageData.h"

struct RoadLook {
    engine::Color road;
    engine::Color verge;

    // The set's own colours, or their high-contrast form.
    static RoadLook Of(const TileSetDef& set, bool highContrast);
    // From `from` (t = 0) to `to` (t = 1).
    static RoadLook Blend(const RoadLook& from, const RoadLook& to, float t);
};

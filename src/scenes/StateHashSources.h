#pragma once
namespace scene {

// Adds the game's own parts to the state hash: the run on the road, the progress record with
// its wallet, the play counter, and where the advert network's draws stand.
void AddStateHashSources();

}  // namespace scene

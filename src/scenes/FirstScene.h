#pragma once
// How the executable starts the game.
namespace scene {

// Adds "scenes" to the headless summary: the name of every scene entered, in order.
void RecordScenesInSummary();

}  // namespace scene

#pragma once
// The intro starts the advert, game-services and analytics managers once per process. Until
// the intro exists the game opens on the road, so the play scene starts whichever of them
// is not running yet.
namespace scene {

void StartServices();

}  // namespace scene

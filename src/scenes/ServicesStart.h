#pragma once
// The intro starts the advert, game-services and analytics managers once per session. Until
// the intro exists the game opens on the road, so the play scene starts whichever of them
// is not running yet.
class Session;

namespace scene {

void StartServices(Session& session);

}  // namespace scene

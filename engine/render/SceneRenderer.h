#pragma once
// The scene walk: turns the world's cameras, mesh renderers and light into SceneViews for the
// current render device. The windowed frame calls RenderScene once per displayed frame, before
// the UI; headless runs need not call it (the null device only counts what it is given).

#include "engine/render/SceneView.h"

namespace engine {

class Camera;

// Every rendering camera's view, lowest depth first, drawn into renderDevice().
// Returns the number of mesh draws submitted.
int RenderScene();

// What one camera sees, as RenderScene would submit it (tests and tools look at it).
SceneView BuildSceneView(const Camera& camera);
// The same into `view`, whose draw list keeps its room from one frame to the next.
void BuildSceneView(const Camera& camera, SceneView& view);

}  // namespace engine

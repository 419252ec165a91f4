#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Chained local poses: exact under scaled and rotated parents, where position/rotation/lossyScale
// alone would lose the skew.
Matrix4x4 localToWorld(const Transform* t) {
    // Recurses up to the root: a child under A under B gives B * A * child, so a point passes
    // through its own pose first.
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? localToWorld(t->parent()) * local : local;
}

}  // namespace

SceneView BuildSceneView(const Camera& camera) {
    SceneView view;
    BuildSceneView(camera, view);
    return view;
}

void BuildSceneView(const Camera& camera, SceneView& view) {
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    if (camera.clearFlags() == Camera::ClearFlags::SolidColor)
        view.clearColor = camera.backgroundColor();
    else
        view.clearColor.reset();
    view.ambient = RenderSettings::ambientLight();
    if (const Light* light = Light::active()) {
        view.light = DirectionalLight{light->transform()->forward(), light->color(), light->intensity()};
    } else {
        view.light.reset();
    }
    view.fog = camera.fog();
    const auto& target = camera.targetTexture();
    view.target = target ? target->texture() : TextureHandle{};
    const auto& renderers = MeshRenderer::All();
    view.draws.clear();
    view.draws.reserve(renderers.size());
    for (MeshRenderer* r : renderers) {
        if (!r->isVisible()) continue;
        view.draws.push_back({r->mesh().get(), r->sharedMaterial().get(), localToWorld(r->transform())});
    }
}

int RenderScene() {
    // Reused every frame; between frames they hold nothing anyone reads.
    static std::vector<Camera*> cameras;
    static SceneView view;
    Camera::AllRendering(cameras);
    int draws = 0;
    for (const Camera* camera : cameras) {
        BuildSceneView(*camera, view);
        draws += int(view.draws.size());
        renderDevice().DrawScene(view);
    }
    return draws;
}

}  // namespace engine

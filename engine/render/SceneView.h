#pragma once
// One camera's picture of the 3D scene as the device draws it: where the camera is, how it
// projects, the light and fog, and the meshes to draw. The scene walk (SceneRenderer.h) fills it
// from the scene's cameras and mesh renderers; tests and benchmarks may fill it by hand.

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"

namespace engine {

struct DirectionalLight {
    Vector3 direction = Vector3{0.3f, -1.0f, 0.5f}.normalized();  // the way the light travels
    Color color = Color::white();
    float intensity = 1.0f;
};

struct Fog {
    bool enabled = false;
    Color color = Color(0.5f, 0.5f, 0.5f);
    float start = 0.0f;  // camera depth where fog begins and where it hides everything
    float end = 300.0f;
};

struct SceneDraw {
    const Mesh* mesh = nullptr;          // must outlive the frame (the renderer holds it)
    const Material* material = nullptr;  // likewise; null draws white, lit
    Matrix4x4 model;
};

struct SceneView {
    Matrix4x4 view;        // world to camera (Matrix4x4::View)
    Matrix4x4 projection;  // camera to clip (Matrix4x4::Perspective)
    std::optional<Color> clearColor = Color::black();  // nothing: keep the colour, clear depth only
    Color ambient = Color(0.4f, 0.4f, 0.4f);
    std::optional<DirectionalLight> light = DirectionalLight{};
    Fog fog;
    std::vector<SceneDraw> draws;
    TextureHandle target;  // none: the screen

    // Camera at `position` looking along `rotation`'s forward with a vertical fov in degrees.
    void SetCamera(Vector3 position, Quaternion rotation, float fovDegrees, float aspect, float nearPlane,
                   float farPlane) {
        view = Matrix4x4::View(position, rotation);
        projection = Matrix4x4::Perspective(fovDegrees, aspect, nearPlane, farPlane);
    }
};

}  // namespace engine

#pragma once
// A perspective view of the scene. Every enabled camera on an active object draws each frame,
// lowest depth first; a camera that clears only depth draws over the ones before it.
// The camera looks along its transform's forward (+z), up is its transform's up.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneView.h"

namespace engine {

class Camera : public Behaviour {
public:
    enum class ClearFlags { SolidColor, Depth };

    Camera() { all().push_back(this); }
    Camera(const Camera& other);
    ~Camera() override;

    float fieldOfView() const { return m_fov; }  // vertical, degrees, in a 9:16 portrait picture
    // The vertical angle it draws with: a picture narrower than 9:16 (a tall phone's) keeps the
    // portrait picture's width of view, so the road's outer lanes stay in sight, and sees more
    // above and below instead.
    float viewFieldOfView() const;
    void SetFieldOfView(float degrees) { m_fov = degrees; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float d) { m_near = d; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float d) { m_far = d; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    ClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(ClearFlags f) { m_clearFlags = f; }
    float depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }

    // Linear fog by distance along the view direction.
    const Fog& fog() const { return m_fog; }
    void SetFog(bool enabled, Color color, float start, float end) { m_fog = {enabled, color, start, end}; }
    void SetFogEnabled(bool enabled) { m_fog.enabled = enabled; }

    // Draws into this texture instead of the screen (none: the screen). Such a camera is never
    // the main one: it shows a model inside the UI, not the world.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { m_target = std::move(target); }

    // Width over height of what it draws into: the target texture, else the current device's framebuffer.
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    static constexpr float kPortraitAspect = 9.0f / 16.0f;
    // World point -> framebuffer pixels with the origin bottom-left (x right, y up) and z the
    // distance in front of the camera (negative: behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World point -> 0..1 across the view, bottom-left origin; z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;

    bool isRendering() const { return isActiveAndEnabled() && gameObject() && !gameObject()->isTemplate(); }

    // The camera tagged "MainCamera", else the first rendering one; nullptr when none.
    static Camera* main();
    // Rendering cameras, lowest depth first (creation order among equals).
    static std::vector<Camera*> AllRendering();
    // The same into `out`, which keeps its room, so a frame's walk needs no allocation.
    static void AllRendering(std::vector<Camera*>& out);

private:
    static std::vector<Camera*>& all();

    float m_fov = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Color m_background = Color::fromBytes(49, 77, 121);
    ClearFlags m_clearFlags = ClearFlags::SolidColor;
    float m_depth = 0.0f;
    Fog m_fog;
    std::shared_ptr<RenderTexture> m_target;
};

// The scene's one directional light (the first enabled one is used), like the sun.
class Light : public Behaviour {
public:
    Light() { all().push_back(this); }
    Light(const Light& other) : Behaviour(other), m_color(other.m_color), m_intensity(other.m_intensity) {
        all().push_back(this);
    }
    ~Light() override;

    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    float intensity() const { return m_intensity; }
    void SetIntensity(float i) { m_intensity = i; }

    // The first enabled light on an active live object, or nullptr.
    static Light* active();

private:
    static std::vector<Light*>& all();
    Color m_color = Color::white();
    float m_intensity = 1.0f;
};

// Scene-wide lighting, like an environment setting.
struct RenderSettings {
    static Color ambientLight();
    static void SetAmbientLight(Color c);
};

}  // namespace engine

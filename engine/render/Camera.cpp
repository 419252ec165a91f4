#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Erases in place rather than swapping with the last entry, so the others keep their creation
// order.
template <class T>
void forget(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

Color g_ambient(0.4f, 0.4f, 0.4f);

}  // namespace

std::vector<Camera*>& Camera::all() {
    // Never destroyed: objects still alive at exit unregister from it after other statics are gone.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// Written out so that the copy registers itself too; a defaulted one would leave it out of all().
// The copy shares the target texture.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      m_fov(other.m_fov),
      m_near(other.m_near),
      m_far(other.m_far),
      m_background(other.m_background),
      m_clearFlags(other.m_clearFlags),
      m_depth(other.m_depth),
      m_fog(other.m_fog),
      m_target(other.m_target) {
    all().push_back(this);
}

Camera::~Camera() { forget(all(), this); }

float Camera::aspect() const {
    if (m_target) return m_target->aspect();
    const RenderDevice& d = renderDevice();
    // A framebuffer of height 0 gives 1 instead of a division by zero.
    return d.framebufferHeight() > 0 ? float(d.framebufferWidth()) / float(d.framebufferHeight()) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::View(t->position(), t->rotation());
}

float Camera::viewFieldOfView() const {
    const float a = aspect();
    // A texture target's shape belongs to the model it frames; only the screen's may be a phone's.
    if (m_target || !(a > 0.0f) || a >= kPortraitAspect) return m_fov;
    const float halfTan = std::tan(m_fov * 0.5f * Mathf::Deg2Rad) * (kPortraitAspect / a);
    return 2.0f * std::atan(halfTan) * Mathf::Rad2Deg;
}

Matrix4x4 Camera::projectionMatrix() const { return Matrix4x4::Perspective(viewFieldOfView(), aspect(), m_near, m_far); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = worldToCameraMatrix().MultiplyPoint(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(eye);
    // Behind the camera the divide mirrors the point; flip it back so callers see which side.
    const float sign = eye.z < 0.0f ? -1.0f : 1.0f;
    // Maps -1..1 to 0..1: an ndc.x of 0.5 in front of the camera becomes 0.75, which is pixel 600
    // on a target 800 wide.
    return {(ndc.x * sign + 1.0f) * 0.5f, (ndc.y * sign + 1.0f) * 0.5f, eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    if (m_target) return {v.x * float(m_target->width()), v.y * float(m_target->height()), v.z};
    const RenderDevice& d = renderDevice();
    return {v.x * float(d.framebufferWidth()), v.y * float(d.framebufferHeight()), v.z};
}

// Cameras drawing into a texture are passed over even when tagged. A tagged one wins wherever it
// stands in the list, so the first untagged one is only kept as a fallback.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : all()) {
        if (!c->isRendering() || c->targetTexture()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllRendering() {
    std::vector<Camera*> out;
    AllRendering(out);
    return out;
}

void Camera::AllRendering(std::vector<Camera*>& out) {
    out.clear();
    // Inserted in order, behind any of equal depth: a stable sort would take a buffer each frame.
    for (Camera* c : all()) {
        if (!c->isRendering()) continue;
        const auto at = std::upper_bound(out.begin(), out.end(), c->depth(),
                                         [](float depth, const Camera* other) { return depth < other->depth(); });
        out.insert(at, c);
    }
}

std::vector<Light*>& Light::all() {
    // Never destroyed: objects still alive at exit unregister from it after other statics are gone.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

Light::~Light() { forget(all(), this); }

Light* Light::active() {
    // Templates register like any other light, so they have to be skipped here.
    for (Light* l : all())
        if (l->isActiveAndEnabled() && !l->gameObject()->isTemplate()) return l;
    return nullptr;
}

Color RenderSettings::ambientLight() { return g_ambient; }
void RenderSettings::SetAmbientLight(Color c) { g_ambient = c; }

}  // namespace engine

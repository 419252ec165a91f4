#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Vector3 absVec(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

Collider::Collider() {
    HearWake();
    PhysicsWorld::Get().Add(*this);
}

// A clone is a collider of its own: new proxy, fresh body cache.
Collider::Collider(const Collider& other)
    : Component(other),
      m_isController(other.m_isController),
      m_enabled(other.m_enabled),
      m_isTrigger(other.m_isTrigger),
      m_center(other.m_center) {
    PhysicsWorld::Get().Add(*this);
}

Collider::~Collider() {
    PhysicsWorld::Get().Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    const GameObject* go = gameObject();
    if (!go) return nullptr;
    // The parent chain's identity; if it and the set of bodies are unchanged, so is the answer.
    std::uint64_t chain = 1469598103934665603ull;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        chain = (chain ^ reinterpret_cast<std::uintptr_t>(t)) * 1099511628211ull;
    }
    const std::uint64_t version = PhysicsWorld::Get().bodyVersion();
    if (chain != m_cachedChain || version != m_cachedBodyVersion) {
        m_cachedBody = go->GetComponentInParent<Rigidbody>();
        m_cachedChain = chain;
        m_cachedBodyVersion = version;
    }
    return m_cachedBody;
}

void Collider::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (enabled) PhysicsWorld::Get().Wake(*this);
}

void Collider::RenewContacts() {
    if (m_proxy != physics::ContactScene::kNone) PhysicsWorld::Get().scene().Renew(m_proxy);
}

bool Collider::Overlaps(const Collider& other) const {
    return physics::Overlap(worldShape(), other.worldShape());
}

physics::WorldShape Collider::worldShape() const {
    physics::WorldShape s;
    ComputeShape(worldPose(), s);
    return s;
}

Collider::Pose Collider::worldPose() const {
    // Same composition as Transform's getters, root first.
    const Transform* chain[32];
    int n = 0;
    for (const Transform* t = transform(); t && n < 32; t = t->parent()) chain[n++] = t;
    Pose p;
    // Position must come first in each round, because it needs the parent's rotation and scale
    // before this transform's own are folded in. A parent at x = 10 with scale 2 puts a child at
    // local x = 3 at 10 + 2 * 3 = 16.
    for (int i = n - 1; i >= 0; --i) {
        const Transform* t = chain[i];
        p.position = p.TransformPoint(t->localPosition());
        p.rotation = p.rotation * t->localRotation();
        p.scale = Vector3::Scale(p.scale, t->localScale());
    }
    return p;
}

void BoxCollider::ComputeShape(const Pose& pose, physics::WorldShape& out) const {
    out.kind = physics::WorldShape::Kind::Box;
    physics::Obb& b = out.box;
    b.center = pose.TransformPoint(center());
    b.axis[0] = pose.rotation * Vector3::right();
    b.axis[1] = pose.rotation * Vector3::up();
    b.axis[2] = pose.rotation * Vector3::forward();
    b.half = absVec(Vector3::Scale(m_size, pose.scale)) * 0.5f;
}

void SphereCollider::ComputeShape(const Pose& pose, physics::WorldShape& out) const {
    const Vector3 s = absVec(pose.scale);
    out.kind = physics::WorldShape::Kind::Sphere;
    out.sphere = {pose.TransformPoint(center()), std::fabs(m_radius) * std::max({s.x, s.y, s.z})};
}

void CapsuleCollider::ComputeShape(const Pose& pose, physics::WorldShape& out) const {
    const Vector3 s = absVec(pose.scale);
    const int axis = static_cast<int>(m_direction);
    const float radialScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::fabs(m_radius) * radialScale;
    const float halfSegment = std::max(0.0f, std::fabs(m_height) * s[axis] * 0.5f - radius);
    Vector3 local{};
    local[axis] = 1.0f;
    const Vector3 dir = pose.rotation * local;
    const Vector3 c = pose.TransformPoint(center());
    out.kind = physics::WorldShape::Kind::Capsule;
    out.capsule = {c - dir * halfSegment, c + dir * halfSegment, radius};
}

}  // namespace engine

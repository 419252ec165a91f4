#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Vector3 absVec(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

Collider::Collider() { PhysicsWorld::Get().Add(*this); }

// A clone is a collider of its own: new proxy, fresh body cache.
Collider::Collider(const Collider& other)
    : Component(other), enabled_(other.enabled_), isTrigger_(other.isTrigger_), center_(other.center_) {
    PhysicsWorld::Get().Add(*this);
}

Collider::~Collider() { PhysicsWorld::Get().Remove(*this); }

Rigidbody* Collider::attachedRigidbody() const {
    const GameObject* go = gameObject();
    if (!go) return nullptr;
    // The parent chain's identity; if it and the set of bodies are unchanged, so is the answer.
    std::uint64_t chain = 1469598103934665603ull;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        chain = (chain ^ reinterpret_cast<std::uintptr_t>(t)) * 1099511628211ull;
    }
    const std::uint64_t version = PhysicsWorld::Get().bodyVersion();
    if (chain != cachedChain_ || version != cachedBodyVersion_) {
        cachedBody_ = go->GetComponentInParent<Rigidbody>();
        cachedChain_ = chain;
        cachedBodyVersion_ = version;
    }
    return cachedBody_;
}

bool Collider::Overlaps(const Collider& other) const { return physics::Overlap(worldShape(), other.worldShape()); }

physics::WorldShape BoxCollider::worldShape() const {
    const Transform* t = transform();
    const Quaternion r = t->rotation();
    physics::Obb b;
    b.center = t->TransformPoint(center());
    b.axis[0] = r * Vector3::right();
    b.axis[1] = r * Vector3::up();
    b.axis[2] = r * Vector3::forward();
    b.half = absVec(Vector3::Scale(size_, t->lossyScale())) * 0.5f;
    return physics::WorldShape::MakeBox(b);
}

physics::WorldShape SphereCollider::worldShape() const {
    const Transform* t = transform();
    const Vector3 s = absVec(t->lossyScale());
    return physics::WorldShape::MakeSphere(
        {t->TransformPoint(center()), std::fabs(radius_) * std::max({s.x, s.y, s.z})});
}

physics::WorldShape CapsuleCollider::worldShape() const {
    const Transform* t = transform();
    const Vector3 s = absVec(t->lossyScale());
    const int axis = static_cast<int>(direction_);
    const float radialScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::fabs(radius_) * radialScale;
    const float halfSegment = std::max(0.0f, std::fabs(height_) * s[axis] * 0.5f - radius);
    Vector3 local{};
    local[axis] = 1.0f;
    const Vector3 dir = t->rotation() * local;
    const Vector3 c = t->TransformPoint(center());
    return physics::WorldShape::MakeCapsule({c - dir * halfSegment, c + dir * halfSegment, radius});
}

}  // namespace engine

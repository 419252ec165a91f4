#pragma once
// Colliders: a shape authored in the object's local space (centre, size,
// radius...), placed in the world by the object's transform each physics step.
//
// There is no solver. Colliders exist for trigger contacts and for the
// character controller. A contact needs at least one trigger of the two and
// at least one side that belongs to a body (a Rigidbody on the collider's
// object or an ancestor, or a CharacterController). Colliders of the same body
// never touch each other, and the layer matrix (Physics.h) may keep layers apart.
//
// Contacts call OnTriggerEnter on the first physics step of an overlap,
// OnTriggerStay on every later step of it and OnTriggerExit on the step it
// ends, on every enabled behaviour of both colliders' objects (and of the
// body's object, when the body sits on an ancestor), like the frame's other
// hooks. Disabled
// colliders, inactive objects and objects already marked for destruction have
// no contacts (so a pickup hidden or destroyed on touch is picked once); both
// sides of a contact found in a step hear it, even if the first side's callback
// destroys the second. An overlap that ends for any reason (moved apart,
// switched off, destroyed) gives an exit to the sides still active. Callbacks
// come in a stable order: by the colliders' creation.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactScene.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // Offset of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) {
        center_ = c;
        ShapeChanged();
    }

    // The body this collider moves with: a Rigidbody on its object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;

    // The shape in world space now (transform, scale and centre applied).
    physics::WorldShape worldShape() const;
    // The object's world pose in one walk up the parents (the transform's own
    // getters walk once per value, which adds up over hundreds of colliders).
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        Vector3 TransformPoint(Vector3 p) const { return position + rotation * Vector3::Scale(scale, p); }
    };
    Pose worldPose() const;
    // Writes the world shape for `pose` into `out` (the step reuses one buffer).
    virtual void ComputeShape(const Pose& pose, physics::WorldShape& out) const = 0;
    physics::Aabb bounds() const { return worldShape().bounds(); }
    // Whether the two colliders' current shapes overlap (ignores triggers, layers, bodies).
    bool Overlaps(const Collider& other) const;
    // As if newly added: last in the contact order, no contact remembered (for pools that
    // hand out an old object as a new one).
    void RenewContacts();

  protected:
    Collider();
    Collider(const Collider& other);

    bool isController() const { return isController_; }
    // A subclass's setter of anything ComputeShape reads calls this.
    void ShapeChanged() { shapeReading_ = 0; }

  protected:
    bool isController_ = false;  // set by CharacterController: it is its own body

  private:
    friend class PhysicsWorld;
    physics::ContactScene::ProxyId proxy_ = physics::ContactScene::kNone;
    std::uint32_t index_ = 0;  // slot in the physics world's list of colliders in play
    bool inPlay_ = false;
    bool enabled_ = true;
    bool isTrigger_ = false;
    Vector3 center_{};
    // The transform clock's reading when the step last wrote this collider's shape into its
    // proxy: a collider whose chain has not moved since keeps that shape (most do not move).
    std::uint64_t shapeReading_ = 0;
    // Which body this collider belongs to, cached: looking it up walks the parents
    // with a type test per component, too slow for every collider every step.
    mutable Rigidbody* cachedBody_ = nullptr;
    mutable std::uint64_t cachedChain_ = 0;
    mutable std::uint64_t cachedBodyVersion_ = 0;
};

class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    // Full edge lengths in local space.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) {
        size_ = s;
        ShapeChanged();
    }
    void ComputeShape(const Pose& pose, physics::WorldShape& out) const override;

  private:
    Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    // Scaled by the largest axis of the object's scale, so it stays a sphere.
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    void ComputeShape(const Pose& pose, physics::WorldShape& out) const override;

  private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    enum class Direction : int { X = 0, Y = 1, Z = 2 };
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    // End to end, caps included; never less than the diameter.
    float height() const { return height_; }
    void SetHeight(float h) {
        height_ = h;
        ShapeChanged();
    }
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) {
        direction_ = d;
        ShapeChanged();
    }
    void ComputeShape(const Pose& pose, physics::WorldShape& out) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace engine

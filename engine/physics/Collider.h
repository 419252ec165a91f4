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

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // Offset of the shape in the object's local space.
    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 c) {
        m_center = c;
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

    bool isController() const { return m_isController; }
    // A subclass's setter of anything ComputeShape reads calls this.
    void ShapeChanged() { m_shapeReading = 0; }

  protected:
    bool m_isController = false;  // set by CharacterController: it is its own body

  private:
    friend class PhysicsWorld;
    physics::ContactScene::ProxyId m_proxy = physics::ContactScene::kNone;
    std::uint32_t m_index = 0;  // slot in the physics world's list of colliders in play
    bool m_inPlay = false;
    bool m_enabled = true;
    bool m_isTrigger = false;
    Vector3 m_center{};
    // The transform clock's reading when the step last wrote this collider's shape into its
    // proxy: a collider whose chain has not moved since keeps that shape (most do not move).
    std::uint64_t m_shapeReading = 0;
    // Which body this collider belongs to, cached: looking it up walks the parents
    // with a type test per component, too slow for every collider every step.
    mutable Rigidbody* m_cachedBody = nullptr;
    mutable std::uint64_t m_cachedChain = 0;
    mutable std::uint64_t m_cachedBodyVersion = 0;
};

class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    // Full edge lengths in local space.
    Vector3 size() const { return m_size; }
    void SetSize(Vector3 s) {
        m_size = s;
        ShapeChanged();
    }
    void ComputeShape(const Pose& pose, physics::WorldShape& out) const override;

  private:
    Vector3 m_size = Vector3::one();
};

class SphereCollider final : public Collider {
  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    // Scaled by the largest axis of the object's scale, so it stays a sphere.
    float radius() const { return m_radius; }
    void SetRadius(float r) {
        m_radius = r;
        ShapeChanged();
    }
    void ComputeShape(const Pose& pose, physics::WorldShape& out) const override;

  private:
    float m_radius = 0.5f;
};

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    enum class Direction : int { X = 0, Y = 1, Z = 2 };
    float radius() const { return m_radius; }
    void SetRadius(float r) {
        m_radius = r;
        ShapeChanged();
    }
    // End to end, caps included; never less than the diameter.
    float height() const { return m_height; }
    void SetHeight(float h) {
        m_height = h;
        ShapeChanged();
    }
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d) {
        m_direction = d;
        ShapeChanged();
    }
    void ComputeShape(const Pose& pose, physics::WorldShape& out) const override;

  private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    Direction m_direction = Direction::Y;
};

}  // namespace engine

#pragma once
// A capsule that game code walks around with Move(). It stands on a flat
// ground plane (Physics::groundHeight(), y = 0 unless set), is stopped
// sideways by solid (non-trigger) colliders, and tells the behaviours on its
// object what it ran into through ControllerColliderHitHandler. For trigger
// contacts it counts as a body of its own, like a kinematic rigid body.

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;          // a point of the overlap, world space
    Vector3 moveDirection;  // normalised motion of the Move that hit
    float moveLength = 0.0f;
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

// Implemented by behaviours that want to hear what their controller hits:
//   class Runner : public engine::Behaviour, public engine::ControllerColliderHitHandler
class ControllerColliderHitHandler {
  public:
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;

  protected:
    ~ControllerColliderHitHandler() = default;
};

enum CollisionFlags : unsigned {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

class CharacterController final : public CapsuleCollider {
  public:
    CharacterController();
    CharacterController(const CharacterController&) = default;

    // Moves by `motion` (world space) at once: lands on the ground plane instead of
    // sinking below it, and keeps the last position free of solid colliders when the
    // horizontal part of the motion would run into one. Returns what it touched.
    unsigned Move(Vector3 motion);
    bool isGrounded() const { return m_isGrounded; }
    unsigned collisionFlags() const { return m_flags; }
    // The motion of the last Move over the frame's delta time.
    Vector3 velocity() const { return m_velocity; }

  private:
    void reportHits(Vector3 motion);
    bool blocked(Vector3 position) const;

    bool m_isGrounded = false;
    unsigned m_flags = CollisionNone;
    Vector3 m_velocity{};
};

}  // namespace engine

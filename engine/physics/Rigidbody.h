#pragma once
// A body that the physics step moves. A dynamic body (not kinematic) falls
// under gravity (when useGravity), moves by its velocity and turns by its
// angular velocity every step; nothing stops it, as there is no solver. A
// kinematic body is moved by game code (its transform, or MovePosition /
// MoveRotation, which take effect at the next step) and keeps its velocity
// only as a stored value.
//
// The body's transform is the truth: the step reads the pose from it and
// writes the moved pose back, so game code may place a body at any time.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody final : public Component {
  public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool k) { isKinematic_ = k; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool g) { useGravity_ = g; }

    // Units per second, world space.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }
    // Radians per second about a world axis, as the usual engine counts it; the step
    // caps its length at maxAngularVelocity (7 rad/s by default, as there).
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 w) { angularVelocity_ = w; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0.0f ? 0.0f : w; }

    // The pose the body takes in the next step, instead of what its velocity or
    // spin would give for that step (a dynamic body keeps both for later steps).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 position() const;
    Quaternion rotation() const;

    // One step of `dt` seconds (the physics step calls it; tests may too).
    void Integrate(float dt, Vector3 gravity);

  private:
    friend class PhysicsWorld;
    std::uint32_t index_ = 0;  // slot in the physics world's list of every body
    std::uint32_t playSlot_ = 0;  // slot in its list of bodies in play, while inPlay_
    bool inPlay_ = false;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    float maxAngularVelocity_ = 7.0f;
    Vector3 velocity_{};
    Vector3 angularVelocity_{};
    Vector3 movePosition_{};
    Quaternion moveRotation_{};
};

}  // namespace engine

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

    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool k) { m_isKinematic = k; }
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool g) { m_useGravity = g; }

    // Units per second, world space.
    Vector3 velocity() const { return m_velocity; }
    void SetVelocity(Vector3 v) { m_velocity = v; }
    // Radians per second about a world axis, as the usual engine counts it; the step
    // caps its length at maxAngularVelocity (7 rad/s by default, as there).
    Vector3 angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vector3 w) { m_angularVelocity = w; }
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float w) { m_maxAngularVelocity = w < 0.0f ? 0.0f : w; }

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
    std::uint32_t m_index = 0;  // slot in the physics world's list of every body
    std::uint32_t m_playSlot = 0;  // slot in its list of bodies in play, while m_inPlay
    bool m_inPlay = false;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    bool m_hasMovePosition = false;
    bool m_hasMoveRotation = false;
    float m_maxAngularVelocity = 7.0f;
    Vector3 m_velocity{};
    Vector3 m_angularVelocity{};
    Vector3 m_movePosition{};
    Quaternion m_moveRotation{};
};

}  // namespace engine

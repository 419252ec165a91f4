#include "engine/physics/Rigidbody.h"

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() {
    HearWake();
    PhysicsWorld::Get().Add(*this);
}

// A clone copies the settings and motion but not a move still waiting for the step.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      m_isKinematic(other.m_isKinematic),
      m_useGravity(other.m_useGravity),
      m_maxAngularVelocity(other.m_maxAngularVelocity),
      m_velocity(other.m_velocity),
      m_angularVelocity(other.m_angularVelocity) {
    PhysicsWorld::Get().Add(*this);
}

Rigidbody::~Rigidbody() {
    PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::MovePosition(Vector3 position) {
    m_movePosition = position;
    m_hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    m_moveRotation = rotation.normalized();
    m_hasMoveRotation = true;
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
    Transform* t = transform();
    if (m_hasMovePosition) {
        t->SetPosition(m_movePosition);
        m_hasMovePosition = false;
    } else if (!m_isKinematic) {
        if (m_useGravity) m_velocity += gravity * dt;
        t->SetPosition(t->position() + m_velocity * dt);
    }
    if (m_hasMoveRotation) {
        t->SetRotation(m_moveRotation);
        m_hasMoveRotation = false;
    } else if (!m_isKinematic) {
        Vector3 w = m_angularVelocity;
        float speed = w.magnitude();
        if (speed > m_maxAngularVelocity) {
            w *= m_maxAngularVelocity / speed;
            m_angularVelocity = w;  // the cap sticks, as the stored value reads back capped
            speed = m_maxAngularVelocity;
        }
        if (speed > 0.0f) {
            const Quaternion turn = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed);
            t->SetRotation((turn * t->rotation()).normalized());
        }
    }
}

}  // namespace engine

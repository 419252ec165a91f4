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
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {
    PhysicsWorld::Get().Add(*this);
}

Rigidbody::~Rigidbody() {
    PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::MovePosition(Vector3 position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation.normalized();
    hasMoveRotation_ = true;
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
    Transform* t = transform();
    if (hasMovePosition_) {
        t->SetPosition(movePosition_);
        hasMovePosition_ = false;
    } else if (!isKinematic_) {
        if (useGravity_) velocity_ += gravity * dt;
        t->SetPosition(t->position() + velocity_ * dt);
    }
    if (hasMoveRotation_) {
        t->SetRotation(moveRotation_);
        hasMoveRotation_ = false;
    } else if (!isKinematic_) {
        Vector3 w = angularVelocity_;
        float speed = w.magnitude();
        if (speed > maxAngularVelocity_) {
            w *= maxAngularVelocity_ / speed;
            angularVelocity_ = w;  // the cap sticks, as the stored value reads back capped
            speed = maxAngularVelocity_;
        }
        if (speed > 0.0f) {
            const Quaternion turn = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed);
            t->SetRotation((turn * t->rotation()).normalized());
        }
    }
}

}  // namespace engine

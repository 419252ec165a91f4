// The physics components as template data (see TemplateData.h), e.g.
//   {"type": "SphereCollider", "isTrigger": true, "radius": 0.4, "center": [0, 0.5, 0]}
//   {"type": "Rigidbody", "isKinematic": true}
#include <stdexcept>

#include "engine/core/TemplateData.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using json_fields::Read;
using json_fields::ReadProperty;
using nlohmann::json;

// The field set shared by all the collider readers below: each calls this first and then reads its
// own shape fields, so a field added here reaches every collider type at once.
void readCollider(Collider& c, const json& j) {
    ReadProperty(j, "isTrigger", c, &Collider::isTrigger, &Collider::SetIsTrigger);
    ReadProperty(j, "enabled", c, &Collider::enabled, &Collider::SetEnabled);
    ReadProperty(j, "center", c, &Collider::center, &Collider::SetCenter);
}

void readCapsule(CapsuleCollider& c, const json& j) {
    readCollider(c, j);
    ReadProperty(j, "radius", c, &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    ReadProperty(j, "height", c, &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    // The number is checked while it is still a plain int: a 3 or a -1 throws here instead of
    // being cast to a Direction that names no axis. By then center, radius and height have been
    // read, so a throw can leave the component partly filled.
    int d = static_cast<int>(c.direction());
    Read(j, "direction", d);
    if (d < 0 || d > 2) throw std::runtime_error("field \"direction\": 0 (x), 1 (y) or 2 (z)");
    c.SetDirection(static_cast<CapsuleCollider::Direction>(d));
}

}  // namespace

void RegisterPhysicsComponents() {
    // The initialiser of a local static runs once, so later calls skip the registrations. Should
    // one of them throw, the static stays uninitialised and the next call starts the whole list
    // again.
    static const bool done = [] {
        ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const json& j) {
            readCollider(c, j);
            ReadProperty(j, "size", c, &BoxCollider::size, &BoxCollider::SetSize);
        });
        ComponentRegistry::Register<SphereCollider>("SphereCollider", [](SphereCollider& c, const json& j) {
            readCollider(c, j);
            ReadProperty(j, "radius", c, &SphereCollider::radius, &SphereCollider::SetRadius);
        });
        ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider", readCapsule);
        // A controller binds to the CapsuleCollider reference of readCapsule, so it accepts the
        // same fields, with the same direction check.
        ComponentRegistry::Register<CharacterController>(
            "CharacterController", [](CharacterController& c, const json& j) { readCapsule(c, j); });
        ComponentRegistry::Register<Rigidbody>("Rigidbody", [](Rigidbody& r, const json& j) {
            ReadProperty(j, "isKinematic", r, &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
            ReadProperty(j, "useGravity", r, &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
            ReadProperty(j, "velocity", r, &Rigidbody::velocity, &Rigidbody::SetVelocity);
            ReadProperty(j, "angularVelocity", r, &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
        });
        return true;
    }();
    (void)done;
}

}  // namespace engine

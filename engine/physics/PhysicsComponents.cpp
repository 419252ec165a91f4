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
using nlohmann::json;

void readCollider(Collider& c, const json& j) {
    bool b = c.isTrigger();
    Read(j, "isTrigger", b);
    c.SetIsTrigger(b);
    b = c.enabled();
    Read(j, "enabled", b);
    c.SetEnabled(b);
    Vector3 v = c.center();
    Read(j, "center", v);
    c.SetCenter(v);
}

void readCapsule(CapsuleCollider& c, const json& j) {
    readCollider(c, j);
    float f = c.radius();
    Read(j, "radius", f);
    c.SetRadius(f);
    f = c.height();
    Read(j, "height", f);
    c.SetHeight(f);
    int d = static_cast<int>(c.direction());
    Read(j, "direction", d);
    if (d < 0 || d > 2) throw std::runtime_error("field \"direction\": 0 (x), 1 (y) or 2 (z)");
    c.SetDirection(static_cast<CapsuleCollider::Direction>(d));
}

}  // namespace

void RegisterPhysicsComponents() {
    static const bool done = [] {
        ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const json& j) {
            readCollider(c, j);
            Vector3 s = c.size();
            Read(j, "size", s);
            c.SetSize(s);
        });
        ComponentRegistry::Register<SphereCollider>("SphereCollider", [](SphereCollider& c, const json& j) {
            readCollider(c, j);
            float r = c.radius();
            Read(j, "radius", r);
            c.SetRadius(r);
        });
        ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider", readCapsule);
        ComponentRegistry::Register<CharacterController>(
            "CharacterController", [](CharacterController& c, const json& j) { readCapsule(c, j); });
        ComponentRegistry::Register<Rigidbody>("Rigidbody", [](Rigidbody& r, const json& j) {
            bool b = r.isKinematic();
            Read(j, "isKinematic", b);
            r.SetIsKinematic(b);
            b = r.useGravity();
            Read(j, "useGravity", b);
            r.SetUseGravity(b);
            Vector3 v = r.velocity();
            Read(j, "velocity", v);
            r.SetVelocity(v);
            v = r.angularVelocity();
            Read(j, "angularVelocity", v);
            r.SetAngularVelocity(v);
        });
        return true;
    }();
    (void)done;
}

}  // namespace engine

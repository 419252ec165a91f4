// The engine's own component types, made known to data templates on first need. Called from
// here rather than from static registrars in each module, which a static link would drop.
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"

namespace engine::detail {

void RegisterBuiltInComponents() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
}

}  // namespace engine::detail

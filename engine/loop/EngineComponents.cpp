// Called from start-up rather than from static registrars in each module, which a static link
// would drop.
#include "engine/loop/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
}

}  // namespace engine

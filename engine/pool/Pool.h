#pragma once
// Clones of templates kept for reuse, so what play makes and unmakes all the time (missiles,
// blasts, knocked-away enemies) costs no allocation once the pool is warm.
//
// Recycle(go) is Destroy(go) for everyone else: from the call on the object is pending (it
// gets no hooks and no contacts), and at the end of its frame it leaves play. Instead of being
// freed it is deactivated, detached and kept; the next Take of the same template hands it out
// again reset to the template's state, as a new clone would be: the template's local poses,
// active flags, enabled flags and body motion, its colliders last in the contact order as
// new ones are, Start run again. Handles to it stay valid, so a
// holder that must notice the removal asks IsPooled (or keeps a count of uses, see uses()).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// On every clone the pool made: what it copies and where it stands.
class PoolTag final : public Component {
  public:
    const GameObject* original = nullptr;
    bool free = false;           // waiting in the pool
    bool leaving = false;        // recycled, not yet returned
    std::uint32_t uses = 0;      // times handed out
};

class Pool {
  public:
    static Pool& Get();

    // A live clone of `original` at the pose: a returned one when there is one, else new.
    GameObject* Take(const GameObject* original, Vector3 position, Quaternion rotation);
    // Like Destroy(go, delay), but the object is kept for the next Take. An object the pool did
    // not make is destroyed. A second call before it has left changes nothing.
    void Recycle(GameObject* go, float delay = 0.0f);
    // True while `go` waits in the pool (to its old holders it is gone).
    static bool IsPooled(const GameObject* go);
    // How often the pool has handed `go` out (0 for an object it did not make), and whether it
    // is still out on the hand-out a holder saw: a holder keeps the count from its Take.
    static std::uint32_t UseCount(const GameObject* go);
    static bool IsInUse(const GameObject* go, std::uint32_t use);

    std::size_t freeCount() const;

  private:
    Pool();
    void EndOfFrame();
    struct Leaving {
        Ref<GameObject> go;
        double due = 0.0;
    };
    void Return(GameObject& go, PoolTag& tag);

    std::unordered_map<const GameObject*, std::vector<Ref<GameObject>>> free_;
    std::vector<Leaving> leaving_;
    std::vector<Leaving> due_;
};

}  // namespace engine

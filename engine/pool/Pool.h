#pragma once
// Clones of templates kept for reuse, so what play makes and unmakes all the time (missiles,
// blasts, knocked-away enemies) costs no allocation once the pool is warm.
//
// Recycle(go) is Destroy(go) for everyone else: from the call on the object is pending (it
// gets no hooks and no contacts), and at the end of its frame it leaves play. Instead of being
// freed it is deactivated, detached and kept; the next Take of the same template hands it out
// again reset to the template's state, as a new clone would be: the template's local poses,
// active flags, enabled flags, clips under way and body motion, its colliders last in the
// contact order as new ones are, Start run again. Handles to it stay valid, so a holder that
// must notice the removal asks IsPooled (or keeps a count of uses, see UseCount).
//
// A holder that does not use its object for now (a road tile behind the car) can Lend it: it
// stays where it is, untouched and still the holder's, and a Take that finds nothing returned
// hands out a lent one rather than make a new clone: first those lent for good (oldest
// first), then those whose holders may want them back. A holder calls Reclaim before using
// its object again and learns whether it is still there. Reserve makes clones ahead of need,
// so the first Takes in play cost no allocation either.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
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
    ~PoolTag() override;

  private:
    friend class Pool;
    // Place in one of its template's queues of lent objects (a copy is lent to nobody).
    NotCopied<int> m_queue;  // 0: not lent; 1: for good; 2: may be wanted back
    NotCopied<PoolTag*> m_prevLent;
    NotCopied<PoolTag*> m_nextLent;
};

class Pool {
  public:
    static Pool& Get();

    // A live clone of `original` at the pose: a returned (or reserved) one when there is one,
    // else a lent one, else new.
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

    // Offers a clone its holder keeps but does not use for now (it stays in place, as it is).
    // Lent again for good, it moves to the first queue. An object the pool did not make, or
    // one returned or leaving, is ignored.
    void Lend(GameObject* go, bool mayWantBack);
    // True if `go` is still the holder's hand-out `use`; it is then no longer lent.
    bool Reclaim(GameObject* go, std::uint32_t use);
    static bool IsLent(const GameObject* go);
    // Makes clones of `original` until `count` of them wait in the pool (returned ones count).
    void Reserve(const GameObject* original, std::size_t count);

    std::size_t freeCount() const;
    std::size_t lentCount() const;
    // Clones made so far, of every template: what the pool costs in objects.
    std::size_t madeCount() const { return m_made; }

  private:
    friend class PoolTag;
    Pool();
    ~Pool();
    void EndOfFrame();
    struct Leaving {
        Ref<GameObject> go;
        double due = 0.0;
    };
    struct Queue {
        PoolTag* first = nullptr;
        PoolTag* last = nullptr;
    };
    struct Shelf {
        std::vector<Ref<GameObject>> free;  // returned; the last one goes out first
        Queue lent[2];                      // for good, may be wanted back
        std::size_t lentCount = 0;
    };
    GameObject* MakeClone(const GameObject* original, Vector3 position, Quaternion rotation);
    void Reissue(GameObject& go, PoolTag& tag, const GameObject& original, Vector3 position,
                 Quaternion rotation);
    void Return(GameObject& go, PoolTag& tag);
    void Unlend(PoolTag& tag);

    std::unordered_map<const GameObject*, Shelf> m_shelves;
    std::size_t m_made = 0;
    std::vector<Leaving> m_leaving;
    std::vector<Leaving> m_due;
};

}  // namespace engine

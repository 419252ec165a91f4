#pragma once
// The object-free heart of trigger contacts: a set of proxies (one per
// collider) with a world shape, a layer and a body group, a broad phase and
// the pair bookkeeping that turns overlaps into enter / stay / exit.
//
// The broad phase is sort-and-sweep along z: the road is long and straight,
// so bounds sorted by their near z end are nearly sorted from one step to the
// next (insertion sort is close to linear) and the sweep only meets
// neighbours. All buffers keep their capacity, so a steady scene allocates
// nothing per step.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine::physics {

struct WorldShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Obb box;
    Sphere sphere;
    Capsule capsule;

    Aabb bounds() const;
    static WorldShape MakeBox(const Obb& b);
    static WorldShape MakeSphere(const Sphere& s);
    static WorldShape MakeCapsule(const Capsule& c);
};

bool Overlap(const WorldShape& a, const WorldShape& b);

// Which layers meet which: 32 layers, symmetric, all pairs meet by default.
class LayerMatrix {
  public:
    LayerMatrix();
    void SetIgnore(int a, int b, bool ignore);
    bool Collides(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && ((m_mask[a] >> b) & 1u) != 0;
    }
    void Reset();

  private:
    std::uint32_t m_mask[32];
};

class ContactScene {
  public:
    using ProxyId = std::uint32_t;
    static constexpr ProxyId kNone = 0xffffffffu;

    // Room for a busy road's contacts, so a step of play allocates nothing.
    ContactScene() {
        m_previous.reserve(kRoomForPairs);
        m_current.reserve(kRoomForPairs);
        m_events.reserve(kRoomForPairs);
    }
    static constexpr std::size_t kRoomForPairs = 256;

    // Per-proxy facts refreshed by the owner before each Step.
    struct State {
        WorldShape shape;
        int layer = 0;
        // Proxies of one body never touch each other; -1 means "no body".
        std::int64_t body = -1;
        bool trigger = false;
    };

    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        ProxyId a;
        ProxyId b;
        Phase phase;
    };

    ProxyId Add(void* user);
    void Remove(ProxyId id);
    // The proxy gets the next serial (youngest) and forgets its pairs.
    void Renew(ProxyId id);
    // Only active proxies have contacts or show in queries; a new proxy starts inactive.
    // The sweep holds the active ones alone, so idle proxies (pooled objects, objects
    // switched off) cost a step nothing.
    void SetActive(ProxyId id, bool active);
    bool active(ProxyId id) const { return m_proxies[id].active; }
    // The shape may be written through this: its bounds are derived anew at the next step.
    State& state(ProxyId id) {
        m_proxies[id].boundsStale = true;
        return m_proxies[id].state;
    }
    const State& state(ProxyId id) const { return m_proxies[id].state; }
    // The facts beside the shape, leaving the shape's derived bounds as they are.
    void SetMembership(ProxyId id, int layer, bool trigger, std::int64_t body) {
        State& st = m_proxies[id].state;
        st.layer = layer;
        st.trigger = trigger;
        st.body = body;
    }
    void* user(ProxyId id) const { return m_proxies[id].user; }
    std::size_t size() const { return m_live; }

    // Finds this step's overlapping pairs and the events against the last step,
    // ordered by the proxies' ages (oldest first), so runs repeat exactly.
    // A pair meets when both are active, not of one body, their layers collide,
    // at least one is a trigger and at least one belongs to a body.
    const std::vector<Event>& Step(const LayerMatrix& layers);
    const std::vector<Event>& events() const { return m_events; }

    // Active proxies whose current shape bounds overlap `box` (for controller moves).
    void Query(const Aabb& box, std::vector<ProxyId>& out) const;

    // Number of candidate pairs the sweep looked at in the last step (for the benchmark).
    std::size_t lastCandidateCount() const { return m_candidates; }

  private:
    struct Proxy {
        State state;
        void* user = nullptr;
        std::uint32_t serial = 0;  // creation order; 0 = free slot
        std::uint32_t nextFree = kNone;
        Aabb bounds;
        bool boundsStale = true;  // the shape was open to writing since `bounds` was derived
        bool active = false;
        bool inSweep = false;  // may lag behind `active` until the next sort drops it
        std::uint32_t sweepSlot = 0;  // its entry in the sweep while inSweep
    };
    struct SweepEntry {
        float minZ;
        float maxZ;
        ProxyId id;
    };
    struct Pair {
        std::uint64_t key;  // older serial in the high half
        ProxyId a;
        ProxyId b;
    };

    void sortSweep();
    bool meets(const Proxy& p, const Proxy& q, const LayerMatrix& layers) const;

    std::vector<Proxy> m_proxies;
    std::vector<SweepEntry> m_sweep;
    std::vector<Pair> m_previous;
    std::vector<Pair> m_current;
    std::vector<Event> m_events;
    ProxyId m_freeHead = kNone;
    std::uint32_t m_nextSerial = 1;
    std::size_t m_live = 0;
    std::size_t m_candidates = 0;
};

}  // namespace engine::physics

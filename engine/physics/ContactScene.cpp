#include "engine/physics/ContactScene.h"

#include <limits>

#include <algorithm>

namespace engine::physics {

Aabb WorldShape::bounds() const {
    switch (kind) {
        case Kind::Box:
            return box.bounds();
        case Kind::Sphere:
            return sphere.bounds();
        case Kind::Capsule:
            return capsule.bounds();
    }
    return {};
}

WorldShape WorldShape::MakeBox(const Obb& b) {
    WorldShape s;
    s.kind = Kind::Box;
    s.box = b;
    return s;
}
WorldShape WorldShape::MakeSphere(const Sphere& sp) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.sphere = sp;
    return s;
}
WorldShape WorldShape::MakeCapsule(const Capsule& c) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.capsule = c;
    return s;
}

// Dispatches on both kinds to the matching shape test; a kind outside the enum counts as no
// overlap.
bool Overlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    switch (a.kind) {
        case K::Box:
            switch (b.kind) {
                case K::Box:
                    return Overlap(a.box, b.box);
                case K::Sphere:
                    return Overlap(a.box, b.sphere);
                case K::Capsule:
                    return Overlap(a.box, b.capsule);
            }
            break;
        case K::Sphere:
            switch (b.kind) {
                case K::Box:
                    return Overlap(a.sphere, b.box);
                case K::Sphere:
                    return Overlap(a.sphere, b.sphere);
                case K::Capsule:
                    return Overlap(a.sphere, b.capsule);
            }
            break;
        case K::Capsule:
            switch (b.kind) {
                case K::Box:
                    return Overlap(a.capsule, b.box);
                case K::Sphere:
                    return Overlap(a.capsule, b.sphere);
                case K::Capsule:
                    return Overlap(a.capsule, b.capsule);
            }
            break;
    }
    return false;
}

LayerMatrix::LayerMatrix() {
    Reset();
}

void LayerMatrix::Reset() {
    for (auto& m : m_mask) m = 0xffffffffu;
}

void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        m_mask[a] &= ~(1u << b);
        m_mask[b] &= ~(1u << a);
    } else {
        m_mask[a] |= 1u << b;
        m_mask[b] |= 1u << a;
    }
}

ContactScene::ProxyId ContactScene::Add(void* user) {
    ProxyId id;
    if (m_freeHead != kNone) {
        id = m_freeHead;
        m_freeHead = m_proxies[id].nextFree;
    } else {
        id = static_cast<ProxyId>(m_proxies.size());
        m_proxies.emplace_back();
    }
    Proxy& p = m_proxies[id];
    p = Proxy{};
    p.user = user;
    p.serial = m_nextSerial++;
    ++m_live;
    // Room for every proxy in the sweep, so switching one on in play never allocates.
    if (m_sweep.capacity() < m_live) m_sweep.reserve(std::max<std::size_t>(64, 2 * m_sweep.capacity()));
    return id;
}

void ContactScene::Renew(ProxyId id) {
    if (id >= m_proxies.size() || m_proxies[id].serial == 0) return;
    auto gone = [id](const Pair& pr) { return pr.a == id || pr.b == id; };
    m_previous.erase(std::remove_if(m_previous.begin(), m_previous.end(), gone), m_previous.end());
    m_proxies[id].serial = m_nextSerial++;
}

void ContactScene::Remove(ProxyId id) {
    if (id >= m_proxies.size() || m_proxies[id].serial == 0) return;
    // Forget its pairs now: a later proxy reusing the slot must start with an enter.
    auto gone = [id](const Pair& pr) { return pr.a == id || pr.b == id; };
    m_previous.erase(std::remove_if(m_previous.begin(), m_previous.end(), gone), m_previous.end());
    Proxy& p = m_proxies[id];
    // Its entry stays as a blank until the next sort, so a scene of colliders leaving at once
    // does not shift the sweep for each; the slot may be reused meanwhile, the blank may not.
    if (p.inSweep) m_sweep[p.sweepSlot].id = kNone;
    p.serial = 0;
    p.user = nullptr;
    p.active = false;
    p.inSweep = false;
    p.nextFree = m_freeHead;
    m_freeHead = id;
    --m_live;
}

void ContactScene::SetActive(ProxyId id, bool active) {
    if (id >= m_proxies.size() || m_proxies[id].serial == 0) return;
    Proxy& p = m_proxies[id];
    p.active = active;
    if (active && !p.inSweep) {
        // Joins at the far end; the next sort moves it to its place.
        p.inSweep = true;
        p.sweepSlot = static_cast<std::uint32_t>(m_sweep.size());
        m_sweep.push_back({std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), id});
    }
}

void ContactScene::sortSweep() {
    // Proxies switched off since the last step leave the sweep (the rest keep their order).
    std::size_t kept = 0;
    for (const SweepEntry& old : m_sweep) {
        if (old.id == kNone) continue;
        Proxy& p = m_proxies[old.id];
        if (!p.active) {
            p.inSweep = false;
            continue;
        }
        if (p.boundsStale) {
            p.bounds = p.state.shape.bounds();
            p.boundsStale = false;
        }
        m_sweep[kept++] = {p.bounds.min.z, p.bounds.max.z, old.id};
    }
    m_sweep.resize(kept);
    // Insertion sort: bodies move a little per step, so this is near linear. A
    // burst of new proxies out of place (a freshly built tile) can make it costly,
    // so past a budget of moves the rest is left to a full sort.
    const size_t n = m_sweep.size();
    size_t budget = 8 * n + 64;
    for (size_t i = 1; i < n; ++i) {
        const SweepEntry e = m_sweep[i];
        size_t j = i;
        while (j > 0 && m_sweep[j - 1].minZ > e.minZ) {
            m_sweep[j] = m_sweep[j - 1];
            --j;
            if (--budget == 0) break;
        }
        m_sweep[j] = e;
        if (budget == 0) {
            std::sort(m_sweep.begin(), m_sweep.end(),
                      [](const SweepEntry& a, const SweepEntry& b) { return a.minZ < b.minZ; });
            break;
        }
    }
    for (std::size_t i = 0; i < m_sweep.size(); ++i)
        m_proxies[m_sweep[i].id].sweepSlot = static_cast<std::uint32_t>(i);
}

bool ContactScene::meets(const Proxy& p, const Proxy& q, const LayerMatrix& layers) const {
    // Cheap rejections come first and the exact shape test last. A negative body means none, so
    // two bodiless colliders never meet, nor do two parts of one body.
    if (!p.active || !q.active) return false;
    const State& a = p.state;
    const State& b = q.state;
    if (!a.trigger && !b.trigger) return false;
    if (a.body < 0 && b.body < 0) return false;
    if (a.body >= 0 && a.body == b.body) return false;
    if (!layers.Collides(a.layer, b.layer)) return false;
    return p.bounds.overlaps(q.bounds) && Overlap(a.shape, b.shape);
}

const std::vector<ContactScene::Event>& ContactScene::Step(const LayerMatrix& layers) {
    sortSweep();
    m_current.clear();
    m_candidates = 0;
    const size_t n = m_sweep.size();
    for (size_t i = 0; i < n; ++i) {
        const SweepEntry& ei = m_sweep[i];
        const Proxy& pi = m_proxies[ei.id];
        for (size_t j = i + 1; j < n && m_sweep[j].minZ <= ei.maxZ; ++j) {
            ++m_candidates;
            const Proxy& pj = m_proxies[m_sweep[j].id];
            if (!meets(pi, pj, layers)) continue;
            const bool iOlder = pi.serial < pj.serial;
            const std::uint32_t s0 = iOlder ? pi.serial : pj.serial;
            const std::uint32_t s1 = iOlder ? pj.serial : pi.serial;
            m_current.push_back({(std::uint64_t{s0} << 32) | s1, iOlder ? ei.id : m_sweep[j].id,
                                iOlder ? m_sweep[j].id : ei.id});
        }
    }
    std::sort(m_current.begin(), m_current.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

    m_events.clear();
    size_t p = 0;
    for (const Pair& c : m_current) {
        while (p < m_previous.size() && m_previous[p].key < c.key) {
            m_events.push_back({m_previous[p].a, m_previous[p].b, Phase::Exit});
            ++p;
        }
        if (p < m_previous.size() && m_previous[p].key == c.key) {
            m_events.push_back({c.a, c.b, Phase::Stay});
            ++p;
        } else {
            m_events.push_back({c.a, c.b, Phase::Enter});
        }
    }
    for (; p < m_previous.size(); ++p) m_events.push_back({m_previous[p].a, m_previous[p].b, Phase::Exit});
    std::swap(m_previous, m_current);
    return m_events;
}

void ContactScene::Query(const Aabb& box, std::vector<ProxyId>& out) const {
    // Shapes may have moved since the last sort, so this scans rather than trusting it.
    for (const SweepEntry& e : m_sweep) {
        if (e.id == kNone) continue;
        const Proxy& p = m_proxies[e.id];
        if (p.active && p.state.shape.bounds().overlaps(box)) out.push_back(e.id);
    }
}

}  // namespace engine::physics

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
    for (auto& m : mask_) m = 0xffffffffu;
}

void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        mask_[a] &= ~(1u << b);
        mask_[b] &= ~(1u << a);
    } else {
        mask_[a] |= 1u << b;
        mask_[b] |= 1u << a;
    }
}

ContactScene::ProxyId ContactScene::Add(void* user) {
    ProxyId id;
    if (freeHead_ != kNone) {
        id = freeHead_;
        freeHead_ = proxies_[id].nextFree;
    } else {
        id = static_cast<ProxyId>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[id];
    p = Proxy{};
    p.user = user;
    p.serial = nextSerial_++;
    ++live_;
    // Room for every proxy in the sweep, so switching one on in play never allocates.
    if (sweep_.capacity() < live_) sweep_.reserve(std::max<std::size_t>(64, 2 * sweep_.capacity()));
    return id;
}

void ContactScene::Renew(ProxyId id) {
    if (id >= proxies_.size() || proxies_[id].serial == 0) return;
    auto gone = [id](const Pair& pr) { return pr.a == id || pr.b == id; };
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), gone), previous_.end());
    proxies_[id].serial = nextSerial_++;
}

void ContactScene::Remove(ProxyId id) {
    if (id >= proxies_.size() || proxies_[id].serial == 0) return;
    // Forget its pairs now: a later proxy reusing the slot must start with an enter.
    auto gone = [id](const Pair& pr) { return pr.a == id || pr.b == id; };
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), gone), previous_.end());
    Proxy& p = proxies_[id];
    // Its entry stays as a blank until the next sort, so a scene of colliders leaving at once
    // does not shift the sweep for each; the slot may be reused meanwhile, the blank may not.
    if (p.inSweep) sweep_[p.sweepSlot].id = kNone;
    p.serial = 0;
    p.user = nullptr;
    p.active = false;
    p.inSweep = false;
    p.nextFree = freeHead_;
    freeHead_ = id;
    --live_;
}

void ContactScene::SetActive(ProxyId id, bool active) {
    if (id >= proxies_.size() || proxies_[id].serial == 0) return;
    Proxy& p = proxies_[id];
    p.active = active;
    if (active && !p.inSweep) {
        // Joins at the far end; the next sort moves it to its place.
        p.inSweep = true;
        p.sweepSlot = static_cast<std::uint32_t>(sweep_.size());
        sweep_.push_back({std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), id});
    }
}

void ContactScene::sortSweep() {
    // Proxies switched off since the last step leave the sweep (the rest keep their order).
    std::size_t kept = 0;
    for (const SweepEntry& old : sweep_) {
        if (old.id == kNone) continue;
        Proxy& p = proxies_[old.id];
        if (!p.active) {
            p.inSweep = false;
            continue;
        }
        p.bounds = p.state.shape.bounds();
        sweep_[kept++] = {p.bounds.min.z, p.bounds.max.z, old.id};
    }
    sweep_.resize(kept);
    // Insertion sort: bodies move a little per step, so this is near linear. A
    // burst of new proxies out of place (a freshly built tile) can make it costly,
    // so past a budget of moves the rest is left to a full sort.
    const size_t n = sweep_.size();
    size_t budget = 8 * n + 64;
    for (size_t i = 1; i < n; ++i) {
        const SweepEntry e = sweep_[i];
        size_t j = i;
        while (j > 0 && sweep_[j - 1].minZ > e.minZ) {
            sweep_[j] = sweep_[j - 1];
            --j;
            if (--budget == 0) break;
        }
        sweep_[j] = e;
        if (budget == 0) {
            std::sort(sweep_.begin(), sweep_.end(),
                      [](const SweepEntry& a, const SweepEntry& b) { return a.minZ < b.minZ; });
            break;
        }
    }
    for (std::size_t i = 0; i < sweep_.size(); ++i)
        proxies_[sweep_[i].id].sweepSlot = static_cast<std::uint32_t>(i);
}

bool ContactScene::meets(const Proxy& p, const Proxy& q, const LayerMatrix& layers) const {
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
    current_.clear();
    candidates_ = 0;
    const size_t n = sweep_.size();
    for (size_t i = 0; i < n; ++i) {
        const SweepEntry& ei = sweep_[i];
        const Proxy& pi = proxies_[ei.id];
        for (size_t j = i + 1; j < n && sweep_[j].minZ <= ei.maxZ; ++j) {
            ++candidates_;
            const Proxy& pj = proxies_[sweep_[j].id];
            if (!meets(pi, pj, layers)) continue;
            const bool iOlder = pi.serial < pj.serial;
            const std::uint32_t s0 = iOlder ? pi.serial : pj.serial;
            const std::uint32_t s1 = iOlder ? pj.serial : pi.serial;
            current_.push_back({(std::uint64_t{s0} << 32) | s1, iOlder ? ei.id : sweep_[j].id,
                                iOlder ? sweep_[j].id : ei.id});
        }
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

    events_.clear();
    size_t p = 0;
    for (const Pair& c : current_) {
        while (p < previous_.size() && previous_[p].key < c.key) {
            events_.push_back({previous_[p].a, previous_[p].b, Phase::Exit});
            ++p;
        }
        if (p < previous_.size() && previous_[p].key == c.key) {
            events_.push_back({c.a, c.b, Phase::Stay});
            ++p;
        } else {
            events_.push_back({c.a, c.b, Phase::Enter});
        }
    }
    for (; p < previous_.size(); ++p) events_.push_back({previous_[p].a, previous_[p].b, Phase::Exit});
    std::swap(previous_, current_);
    return events_;
}

void ContactScene::Query(const Aabb& box, std::vector<ProxyId>& out) const {
    // Shapes may have moved since the last sort, so this scans rather than trusting it.
    for (const SweepEntry& e : sweep_) {
        if (e.id == kNone) continue;
        const Proxy& p = proxies_[e.id];
        if (p.active && p.state.shape.bounds().overlaps(box)) out.push_back(e.id);
    }
}

}  // namespace engine::physics

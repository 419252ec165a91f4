#include "engine/pool/Pool.h"
#include "engine/core/Assert.h"

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Walks the object, its components and its whole subtree. Recycle sets the marks on an undelayed
// removal and Return clears them, so a clone does not go out again still marked.
void MarkTree(GameObject& go, bool pending) {
    if (pending)
        MarkPendingDestroy(go);
    else
        ClearPendingDestroy(go);
    for (const auto& c : go.components()) {
        if (pending)
            MarkPendingDestroy(*c);
        else
            ClearPendingDestroy(*c);
    }
    for (Transform* child : go.transform()->children()) MarkTree(*child->gameObject(), pending);
}

// What play changes on a clone and a new clone would not have: poses and active flags below
// the root, enabled flags, clips under way, bodies' motion. Clones keep the original's
// component order (what Awake adds comes after), so components pair up by position.
void ResetToOriginal(GameObject& clone, const GameObject& original, bool isRoot) {
    Transform* t = clone.transform();
    const Transform* o = original.transform();
    if (!isRoot) {
        t->SetLocalPosition(o->localPosition());
        t->SetLocalRotation(o->localRotation());
        clone.SetActive(original.activeSelf());
    }
    t->SetLocalScale(o->localScale());
    const auto& mine = clone.components();
    const auto& theirs = original.components();
    for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        Component* c = mine[i].get();
        const Component* src = theirs[i].get();
        if (!c->SameClassAs(*src)) break;
        if (auto* b = ComponentCast<Behaviour>(c)) {
            b->SetEnabled(static_cast<const Behaviour*>(src)->enabled());
            // A new clone has no clip under way (one that plays by itself starts on enable).
            if (auto* anim = ComponentCast<Animation>(b)) anim->Stop();
        } else if (auto* col = ComponentCast<Collider>(c)) {
            col->RenewContacts();
        } else if (auto* body = ComponentCast<Rigidbody>(c)) {
            const auto* from = static_cast<const Rigidbody*>(src);
            body->SetIsKinematic(from->isKinematic());
            body->SetVelocity(from->velocity());
            body->SetAngularVelocity(from->angularVelocity());
        }
    }
    const auto& kids = t->children();
    const auto& theirKids = o->children();
    for (std::size_t i = 0; i < kids.size() && i < theirKids.size(); ++i)
        ResetToOriginal(*kids[i]->gameObject(), *theirKids[i]->gameObject(), false);
}

}  // namespace

PoolTag::~PoolTag() {
    if (*m_queue) Pool::Get().Unlend(*this);
}

Pool& Pool::Get() {
    static Pool pool;
    return pool;
}

Pool::Pool() {
    m_leaving.reserve(64);
    m_due.reserve(64);
    World::Get().AddHook(FramePhase::EndOfFrame, [this](float) { EndOfFrame(); });
}

Pool::~Pool() {
    // Objects that outlive the pool at exit must not reach back into it.
    for (auto& [original, shelf] : m_shelves)
        for (Queue& q : shelf.lent)
            for (PoolTag* t = q.first; t;) {
                PoolTag* next = *t->m_nextLent;
                *t->m_queue = 0;
                *t->m_prevLent = nullptr;
                *t->m_nextLent = nullptr;
                t = next;
            }
}

GameObject* Pool::Take(const GameObject* original, Vector3 position, Quaternion rotation) {
    if (!original) return nullptr;
    Shelf& shelf = m_shelves[original];
    while (!shelf.free.empty()) {
        GameObject* go = shelf.free.back().get();
        shelf.free.pop_back();
        auto* tag = go ? go->GetComponent<PoolTag>() : nullptr;
        if (!tag || !tag->free || go->isPendingDestroy()) continue;
        Reissue(*go, *tag, *original, position, rotation);
        return go;
    }
    for (Queue& q : shelf.lent) {
        PoolTag* tag = q.first;
        if (!tag) continue;
        // Out of its holder's hands and its place, as if it had been returned.
        GameObject* go = tag->gameObject();
        Unlend(*tag);
        go->SetActive(false);
        go->transform()->SetParent(nullptr, false);
        Reissue(*go, *tag, *original, position, rotation);
        return go;
    }
    return MakeClone(original, position, rotation);
}

GameObject* Pool::MakeClone(const GameObject* original, Vector3 position, Quaternion rotation) {
    GameObject* go = Instantiate(original, position, rotation);
    if (!go) return nullptr;
    auto* tag = go->AddComponent<PoolTag>();
    tag->original = original;
    tag->uses = 1;
    m_made += 1;
    return go;
}

// Activation comes last, so whatever it starts sees the reset state and the new pose. Raising the
// use count is what cuts off an earlier holder: one that kept use 1 gets false from IsInUse once
// the count is 2.
void Pool::Reissue(GameObject& go, PoolTag& tag, const GameObject& original, Vector3 position,
                   Quaternion rotation) {
    ResetToOriginal(go, original, true);
    go.transform()->SetPositionAndRotation(position, rotation);
    tag.free = false;
    tag.uses += 1;
    World::Get().Rearm(go);
    go.SetActive(original.activeSelf());
}

void Pool::Reserve(const GameObject* original, std::size_t count) {
    if (!original) return;
    Shelf& shelf = m_shelves[original];
    std::erase_if(shelf.free, [](const Ref<GameObject>& r) { return !r; });
    const std::size_t waiting = shelf.free.size();
    if (waiting >= count) return;
    // Behind what has come back, which goes out first as it always did.
    std::vector<Ref<GameObject>> made;
    made.reserve(count - waiting);
    for (std::size_t i = waiting; i < count; ++i) {
        GameObject* go = MakeClone(original, Vector3::zero(), Quaternion::identity());
        if (!go) break;
        auto* tag = go->GetComponent<PoolTag>();
        tag->uses = 0;
        tag->free = true;
        go->SetActive(false);
        made.push_back(Ref<GameObject>(go));
    }
    shelf.free.insert(shelf.free.begin(), made.begin(), made.end());
}

void Pool::Recycle(GameObject* go, float delay) {
    if (!go) return;
    auto* tag = go->GetComponent<PoolTag>();
    if (!tag) {
        World::Get().Destroy(go, delay);
        return;
    }
    if (tag->free || tag->leaving || go->isPendingDestroy()) return;
    if (*tag->m_queue) Unlend(*tag);
    tag->leaving = true;
    if (delay <= 0.0f) MarkTree(*go, true);
    m_leaving.push_back({Ref<GameObject>(go), Time::timeAsDouble() + (delay > 0.0f ? delay : 0.0f)});
}

void Pool::Lend(GameObject* go, bool mayWantBack) {
    auto* tag = go ? go->GetComponent<PoolTag>() : nullptr;
    if (!tag || tag->free || tag->leaving || go->isPendingDestroy()) return;
    const int queue = mayWantBack ? 2 : 1;
    if (*tag->m_queue == queue || *tag->m_queue == 1) return;
    if (*tag->m_queue) Unlend(*tag);
    Shelf& shelf = m_shelves[tag->original];
    Queue& q = shelf.lent[queue - 1];
    *tag->m_queue = queue;
    *tag->m_prevLent = q.last;
    *tag->m_nextLent = nullptr;
    if (q.last)
        *q.last->m_nextLent = tag;
    else
        q.first = tag;
    q.last = tag;
    shelf.lentCount += 1;
}

bool Pool::Reclaim(GameObject* go, std::uint32_t use) {
    if (!IsInUse(go, use)) return false;
    if (auto* tag = go->GetComponent<PoolTag>(); tag && *tag->m_queue) Unlend(*tag);
    return true;
}

bool Pool::IsLent(const GameObject* go) {
    const auto* tag = go ? go->GetComponent<PoolTag>() : nullptr;
    return tag && *tag->m_queue;
}

void Pool::Unlend(PoolTag& tag) {
    auto it = m_shelves.find(tag.original);
    if (it == m_shelves.end() || !*tag.m_queue) return;
    Shelf& shelf = it->second;
    Queue& q = shelf.lent[*tag.m_queue - 1];
    TL_ASSERT(shelf.lentCount > 0 && q.first && q.last, "a lent object leaves a queue that lends nothing");
    PoolTag* prev = *tag.m_prevLent;
    PoolTag* next = *tag.m_nextLent;
    if (prev)
        *prev->m_nextLent = next;
    else
        q.first = next;
    if (next)
        *next->m_prevLent = prev;
    else
        q.last = prev;
    *tag.m_queue = 0;
    *tag.m_prevLent = nullptr;
    *tag.m_nextLent = nullptr;
    shelf.lentCount -= 1;
}

bool Pool::IsPooled(const GameObject* go) {
    if (!go) return false;
    const auto* tag = go->GetComponent<PoolTag>();
    return tag && tag->free;
}

std::uint32_t Pool::UseCount(const GameObject* go) {
    const auto* tag = go ? go->GetComponent<PoolTag>() : nullptr;
    return tag ? tag->uses : 0;
}

bool Pool::IsInUse(const GameObject* go, std::uint32_t use) {
    if (!go) return false;
    const auto* tag = go->GetComponent<PoolTag>();
    return !tag || (!tag->free && tag->uses == use);
}

std::size_t Pool::freeCount() const {
    std::size_t n = 0;
    for (const auto& [original, shelf] : m_shelves)
        for (const auto& r : shelf.free) n += r ? 1 : 0;
    return n;
}

std::size_t Pool::lentCount() const {
    std::size_t n = 0;
    for (const auto& [original, shelf] : m_shelves) n += shelf.lentCount;
    return n;
}

void Pool::EndOfFrame() {
    if (m_leaving.empty()) return;
    const double now = Time::timeAsDouble() + 1e-9;
    m_due.clear();
    for (const Leaving& l : m_leaving)
        if (l.due <= now) m_due.push_back(l);
    if (m_due.empty()) return;
    std::erase_if(m_leaving, [now](const Leaving& l) { return l.due <= now; });
    for (const Leaving& l : m_due) {
        GameObject* go = l.go.get();
        if (!go) continue;
        if (auto* tag = go->GetComponent<PoolTag>()) Return(*go, *tag);
    }
}

void Pool::Return(GameObject& go, PoolTag& tag) {
    TL_ASSERT(!tag.free && !*tag.m_queue, "an object comes back to the pool while waiting in it or still lent");
    tag.leaving = false;
    tag.free = true;
    MarkTree(go, false);
    go.SetActive(false);
    go.transform()->SetParent(nullptr, false);
    m_shelves[tag.original].free.push_back(Ref<GameObject>(&go));
}

}  // namespace engine

#include "engine/pool/Pool.h"

#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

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
// the root, enabled flags, bodies' motion. Clones keep the original's component order (what
// Awake adds comes after), so components pair up by position.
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
        if (typeid(*c) != typeid(*src)) break;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            b->SetEnabled(static_cast<const Behaviour*>(src)->enabled());
        } else if (auto* col = dynamic_cast<Collider*>(c)) {
            col->RenewContacts();
        } else if (auto* body = dynamic_cast<Rigidbody*>(c)) {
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

Pool& Pool::Get() {
    static Pool pool;
    return pool;
}

Pool::Pool() {
    World::Get().AddHook(FramePhase::EndOfFrame, [this](float) { EndOfFrame(); });
}

GameObject* Pool::Take(const GameObject* original, Vector3 position, Quaternion rotation) {
    if (!original) return nullptr;
    auto& list = free_[original];
    while (!list.empty()) {
        GameObject* go = list.back().get();
        list.pop_back();
        auto* tag = go ? go->GetComponent<PoolTag>() : nullptr;
        if (!tag || !tag->free || go->isPendingDestroy()) continue;
        ResetToOriginal(*go, *original, true);
        go->transform()->SetPositionAndRotation(position, rotation);
        tag->free = false;
        tag->uses += 1;
        World::Get().Rearm(*go);
        go->SetActive(original->activeSelf());
        return go;
    }
    GameObject* go = Instantiate(original, position, rotation);
    if (!go) return nullptr;
    auto* tag = go->AddComponent<PoolTag>();
    tag->original = original;
    tag->uses = 1;
    return go;
}

void Pool::Recycle(GameObject* go, float delay) {
    if (!go) return;
    auto* tag = go->GetComponent<PoolTag>();
    if (!tag) {
        World::Get().Destroy(go, delay);
        return;
    }
    if (tag->free || tag->leaving || go->isPendingDestroy()) return;
    tag->leaving = true;
    if (delay <= 0.0f) MarkTree(*go, true);
    leaving_.push_back({Ref<GameObject>(go), Time::timeAsDouble() + (delay > 0.0f ? delay : 0.0f)});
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
    for (const auto& [original, list] : free_) n += list.size();
    return n;
}

void Pool::EndOfFrame() {
    if (leaving_.empty()) return;
    const double now = Time::timeAsDouble() + 1e-9;
    due_.clear();
    for (const Leaving& l : leaving_)
        if (l.due <= now) due_.push_back(l);
    if (due_.empty()) return;
    std::erase_if(leaving_, [now](const Leaving& l) { return l.due <= now; });
    for (const Leaving& l : due_) {
        GameObject* go = l.go.get();
        if (!go) continue;
        if (auto* tag = go->GetComponent<PoolTag>()) Return(*go, *tag);
    }
}

void Pool::Return(GameObject& go, PoolTag& tag) {
    tag.leaving = false;
    tag.free = true;
    MarkTree(go, false);
    go.SetActive(false);
    go.transform()->SetParent(nullptr, false);
    free_[tag.original].push_back(Ref<GameObject>(&go));
}


}  // namespace engine

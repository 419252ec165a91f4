#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/MainThreadTasks.h"
#include "engine/core/Time.h"
#include "engine/core/CloneMap.h"

namespace engine {

void Destroy(Object* obj, float delay) {
    World::Get().Destroy(obj, delay);
}
void DontDestroyOnLoad(GameObject* go) {
    World::Get().DontDestroyOnLoad(go);
}
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return original ? World::Get().InstantiateTree(*original, parent) : nullptr;
}
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!original) return nullptr;
    // Placed before its hooks run, so Awake already sees the final pose.
    GameObject* go = World::Get().InstantiateTree(*original, parent);
    go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

namespace {
WakeListener g_wakeListener = nullptr;
void NotifyWake(Object& obj) {
    if (!g_wakeListener) return;
    if (const GameObject* go = AsGameObject(&obj); go && go->wakeHearerCount() == 0) return;
    if (const Component* c = AsComponent(&obj); c && !c->hearsWake()) return;
    g_wakeListener(obj);
}
}  // namespace

void SetWakeListener(WakeListener listener) {
    g_wakeListener = listener;
}

namespace detail {
namespace {
std::uint64_t g_structureVersion = 1;
}
std::uint64_t StructureVersion() {
    return g_structureVersion;
}
void BumpStructureVersion() {
    ++g_structureVersion;
}
}  // namespace detail

World::World() {
    objects_.reserve(1024);
    behaviours_.reserve(2048);
    active_.reserve(2048);
    coroutineOwners_.reserve(64);
    invokes_.reserve(64);
    destroyQueue_.reserve(64);
    destroyScratch_.reserve(64);
    subtreeScratch_.reserve(64);
}

World& World::Get() {
    static World world;
    return world;
}

// ---- creation and hierarchy ---------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, bool asTemplate) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->isTemplate_ = asTemplate || (parent && parent->gameObject()->isTemplate_);
    detail::BumpStructureVersion();
    if (parent) {
        go->transform_->parent_ = parent;
        go->transform_->Touch();
        parent->children_.push_back(go->transform_);
    }
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (go->isTemplate_) {
        AdoptTemplate(std::move(owned));
    } else {
        Adopt(std::move(owned));
    }
    return go;
}

void World::Adopt(std::unique_ptr<GameObject> go) {
    go->world_ = this;
    go->creationNumber_ = ++createdObjects_;
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
}

void World::AdoptTemplate(std::unique_ptr<GameObject> go) {
    go->world_ = this;
    go->worldIndex_ = templates_.size();
    templates_.push_back(std::move(go));
}

void World::OnComponentAdded(Component& c) {
    detail::BumpStructureVersion();
    GameObject& go = *c.gameObject_;
    auto* b = ComponentCast<Behaviour>(&c);
    if (!b || go.isTemplate_) return;
    b->worldSlot_ = behaviours_.size();
    behaviours_.push_back(b);
    if (go.activeInHierarchy_) Activate(*b);
}

void World::OnBehaviourRemoved(Behaviour& b) {
    detail::BumpStructureVersion();
    if (b.worldSlot_ < behaviours_.size() && behaviours_[b.worldSlot_] == &b) {
        behaviours_[b.worldSlot_] = nullptr;
        behavioursDirty_ = true;
    }
    b.worldSlot_ = static_cast<std::size_t>(-1);
    RemoveActive(b);
    if (b.inCoroutineList_) {
        std::replace(coroutineOwners_.begin(), coroutineOwners_.end(), &b, static_cast<Behaviour*>(nullptr));
        b.inCoroutineList_ = false;
        coroutineOwnersDirty_ = true;
    }
}

void World::OnCoroutineStarted(Behaviour& b) {
    if (b.inCoroutineList_) return;
    b.inCoroutineList_ = true;
    coroutineOwners_.push_back(&b);
}

void World::AddActive(Behaviour& b) {
    if (b.worldSlot_ == static_cast<std::size_t>(-1)) return;  // not a live behaviour
    b.activeSlot_ = active_.size();
    active_.push_back(&b);
}

void World::RemoveActive(Behaviour& b) {
    if (b.activeSlot_ < active_.size() && active_[b.activeSlot_] == &b) {
        active_[b.activeSlot_] = nullptr;
        activeDirty_ = true;
    }
    b.activeSlot_ = static_cast<std::size_t>(-1);
}

void World::Activate(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    // Awake may have disabled it or deactivated its object.
    if (b.enabled_ && !b.enabledState_ && b.gameObject_->activeInHierarchy_ && !b.destroyed_) {
        b.enabledState_ = true;
        AddActive(b);
        b.OnEnable();
    }
}

void World::Deactivate(Behaviour& b) {
    if (b.enabledState_) {
        b.enabledState_ = false;
        RemoveActive(b);
        b.OnDisable();
    }
}

void World::RefreshActive(GameObject& go, bool parentActive) {
    const bool now = parentActive && go.activeSelf_;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        // Before the behaviours hear it: their OnEnable may already move or query against it.
        if (now && !go.isTemplate_) NotifyWake(go);
        if (!go.isTemplate_ && go.behaviourCount_ > 0) {
            // Index loops: a hook may add components or children while we walk.
            for (std::size_t i = 0; i < go.components_.size(); ++i) {
                auto* b = ComponentCast<Behaviour>(go.components_[i].get());
                if (!b) continue;
                if (now) {
                    Activate(*b);
                } else {
                    Deactivate(*b);
                    b->StopAllCoroutines();
                }
            }
        }
    }
    for (std::size_t i = 0; i < go.transform_->children_.size(); ++i) {
        RefreshActive(*go.transform_->children_[i]->gameObject(), go.activeInHierarchy_);
    }
}

void World::SetActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active) return;
    go.activeSelf_ = active;
    Transform* parent = go.transform_->parent_;
    RefreshActive(go, !parent || parent->gameObject()->activeInHierarchy_);
}

void World::OnParentChanged(GameObject& go) {
    detail::BumpStructureVersion();
    Transform* parent = go.transform_->parent_;
    RefreshActive(go, !parent || parent->gameObject()->activeInHierarchy_);
}

void World::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    if (b.gameObject_->isTemplate_ || !b.gameObject_->activeInHierarchy_) return;
    if (enabled) {
        Activate(b);
    } else {
        Deactivate(b);
    }
}

// ---- destruction --------------------------------------------------------------------------

void MarkPendingDestroy(Object& obj) {
    obj.pendingDestroy_ = true;
}
void ClearPendingDestroy(Object& obj) {
    obj.pendingDestroy_ = false;
    NotifyWake(obj);
}

void World::Rearm(GameObject& root) {
    for (const auto& c : root.components_) {
        if (auto* b = ComponentCast<Behaviour>(c.get())) b->started_ = false;
    }
    for (Transform* child : root.transform_->children()) Rearm(*child->gameObject());
}

namespace {
void MarkPending(GameObject& go) {
    MarkPendingDestroy(go);
    for (Transform* c : go.transform()->children()) MarkPending(*c->gameObject());
}
}  // namespace

void World::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (delay <= 0.0f) {
        if (auto* go = AsGameObject(obj)) {
            MarkPending(*go);
        } else if (ComponentCast<Transform>(AsComponent(obj))) {
            log::Warning("Destroy: a Transform goes only with its GameObject");
            return;
        } else {
            MarkPendingDestroy(*obj);
        }
    }
    destroyQueue_.push_back(
        {Ref<Object>(obj), Time::timeAsDouble() + static_cast<double>(std::max(delay, 0.0f))});
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = AsGameObject(obj)) {
        DestroyObjectNow(*go);
    } else if (auto* c = AsComponent(obj)) {
        DestroyComponentNow(*c);
    }
}

void World::DestroyComponentNow(Component& c) {
    if (ComponentCast<Transform>(&c)) return;
    GameObject& go = *c.gameObject_;
    if (auto* b = ComponentCast<Behaviour>(&c)) {
        Deactivate(*b);
        if (b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            b->OnDestroy();
        }
    }
    detail::BumpStructureVersion();
    auto& comps = go.components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        comps.erase(it);
        go.ForgetLookup();
        go.Count(*doomed, -1);
    }
}

void World::DestroyObjectNow(GameObject& root) {
    Ref<GameObject> rootRef(&root);
    // Pre-order list of the tree, kept in a scratch buffer as this runs every frame in pools.
    std::vector<GameObject*> tree;
    tree.swap(subtreeScratch_);
    tree.clear();
    tree.push_back(&root);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        MarkPendingDestroy(*tree[i]);
        for (Transform* c : tree[i]->transform_->children_) tree.push_back(c->gameObject());
    }
    for (GameObject* go : tree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            if (auto* b = ComponentCast<Behaviour>(go->components_[i].get())) Deactivate(*b);
        }
    }
    for (GameObject* go : tree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = ComponentCast<Behaviour>(go->components_[i].get());
            if (b && b->awoken_ && !b->destroyed_) {
                b->destroyed_ = true;
                b->OnDestroy();
            }
        }
    }
    // An OnDestroy might have reparented something out of the tree; recollect from the root.
    tree.clear();
    if (rootRef) {
        tree.push_back(&root);
        for (std::size_t i = 0; i < tree.size(); ++i) {
            for (Transform* c : tree[i]->transform_->children_) tree.push_back(c->gameObject());
        }
        if (Transform* p = root.transform_->parent_) {
            auto& sib = p->children_;
            sib.erase(std::find(sib.begin(), sib.end(), root.transform_));
            root.transform_->parent_ = nullptr;
            root.transform_->Touch();
        }
    }
    detail::BumpStructureVersion();
    // Children first, so no object outlives the parent its transform points at.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        go->transform_->children_.clear();
        auto& list = go->isTemplate_ ? templates_ : objects_;
        if (go->worldIndex_ < list.size() && list[go->worldIndex_].get() == go) {
            std::unique_ptr<GameObject> doomed = std::move(list[go->worldIndex_]);
            (go->isTemplate_ ? templatesDirty_ : objectsDirty_) = true;
        }
    }
    tree.clear();
    if (subtreeScratch_.capacity() < tree.capacity()) subtreeScratch_.swap(tree);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    go->transform_->root()->gameObject()->dontDestroyOnLoad_ = true;
}

void World::DestroySceneObjects() {
    std::vector<Ref<GameObject>> doomed;
    for (const auto& p : objects_) {
        if (p && !p->transform_->parent_ && !p->dontDestroyOnLoad_) doomed.emplace_back(p.get());
    }
    for (auto& r : doomed) {
        if (GameObject* go = r.get()) DestroyObjectNow(*go);
    }
    // What was queued for the old scene is gone with it.
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.target; });
    Compact();
}

void World::Compact() {
    // Closing holes moves entries, which the frame's walk over [0, n) must never see.
    if (walking_) return;
    if (objectsDirty_) {
        std::erase_if(objects_, [](const auto& p) { return !p; });
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
        objectsDirty_ = false;
    }
    if (templatesDirty_) {
        std::erase_if(templates_, [](const auto& p) { return !p; });
        for (std::size_t i = 0; i < templates_.size(); ++i) templates_[i]->worldIndex_ = i;
        templatesDirty_ = false;
    }
    if (behavioursDirty_) {
        std::erase(behaviours_, nullptr);
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldSlot_ = i;
        behavioursDirty_ = false;
    }
    if (activeDirty_) {
        std::erase(active_, nullptr);
        for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->activeSlot_ = i;
        activeDirty_ = false;
    }
    if (coroutineOwnersDirty_) {
        std::erase(coroutineOwners_, nullptr);
        coroutineOwnersDirty_ = false;
    }
}

void World::Reset() {
    for (int guard = 0; guard < 8; ++guard) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& p : objects_) {
            if (p && !p->transform_->parent_) roots.emplace_back(p.get());
        }
        for (const auto& p : templates_) {
            if (p && !p->transform_->parent_) roots.emplace_back(p.get());
        }
        if (roots.empty()) break;
        for (auto& r : roots) {
            if (GameObject* go = r.get()) DestroyObjectNow(*go);
        }
        Compact();
    }
    invokes_.clear();
    MainThreadTasks::Clear();
    destroyQueue_.clear();
    endOfFrame_.clear();
    inFrame_ = false;
    walking_ = false;
    createdObjects_ = 0;
    Time::Reset();
}

// ---- the frame ----------------------------------------------------------------------------

World::HookId World::AddHook(FramePhase phase, std::function<void(float)> fn) {
    // A hook may be added from inside another (a pool first used in a contact callback): the
    // running one must not move under its own feet, so the new one joins after the pass.
    (runningHooks_ > 0 ? addedHooks_ : hooks_).push_back({nextHookId_, phase, std::move(fn)});
    return nextHookId_++;
}

void World::RemoveHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
    std::erase_if(addedHooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase, float dt) {
    ++runningHooks_;
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase == phase) hooks_[i].fn(dt);
    }
    if (--runningHooks_ == 0 && !addedHooks_.empty()) {
        for (Hook& h : addedHooks_) hooks_.push_back(std::move(h));
        addedHooks_.clear();
    }
}

void World::AtEndOfFrame(std::function<void()> fn) {
    if (!inFrame_) {
        fn();
        return;
    }
    endOfFrame_.push_back(std::move(fn));
}

namespace {
// Entries of the active list are active and enabled by construction; only destruction is left
// to check.
inline bool Runs(const Behaviour* b) {
    return b && !b->isPendingDestroy() && !b->gameObject()->isPendingDestroy();
}
}  // namespace

void World::Tick(float unscaledDelta) {
    inFrame_ = true;
    walking_ = true;
    const int fixedSteps = Time::BeginFrame(unscaledDelta);
    // Only behaviours active when the frame began take part in it; holes left by those
    // disabled or destroyed since are skipped.
    const std::size_t n = active_.size();

    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = active_[i];
        if (Runs(b) && !b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
    for (int s = 0; s < fixedSteps; ++s) {
        Time::EnterFixedStep();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = active_[i];
            if (Runs(b) && b->started_) b->FixedUpdate();
        }
        RunHooks(FramePhase::PhysicsStep, Time::fixedDeltaTime());
        Time::LeaveFixedStep();
    }
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = active_[i];
        if (!Runs(b)) continue;
        if (!b->started_) {
            b->started_ = true;
            b->Start();
            if (!Runs(b)) continue;
        }
        b->Update();
    }
    // Work handed over from other threads lands here, where game code may touch anything.
    MainThreadTasks::RunPending();
    RunHooks(FramePhase::AfterUpdate, Time::deltaTime());
    RunInvokes();
    RunCoroutines();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = active_[i];
        if (Runs(b) && b->started_) b->LateUpdate();
    }
    RunHooks(FramePhase::AfterLateUpdate, Time::deltaTime());
    walking_ = false;
    EndFrame();
}

void World::EndFrame() {
    // Destroys may queue more destroys (OnDestroy), so drain until nothing due is left.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        destroyScratch_.clear();
        const double now = Time::timeAsDouble() + 1e-9;
        bool any = false;
        for (auto& d : destroyQueue_) {
            if (d.due <= now) {
                destroyScratch_.push_back(d);
                any = true;
            }
        }
        if (!any) break;
        std::erase_if(destroyQueue_, [now](const PendingDestroy& d) { return d.due <= now; });
        for (auto& d : destroyScratch_) {
            Object* obj = d.target.get();
            if (!obj) continue;
            if (auto* go = AsGameObject(obj)) {
                DestroyObjectNow(*go);
            } else if (auto* c = AsComponent(obj)) {
                DestroyComponentNow(*c);
            }
        }
    }
    RunHooks(FramePhase::EndOfFrame, Time::deltaTime());
    Compact();
    inFrame_ = false;
    // Scene loads and the like run outside the frame, so they may tear everything down.
    while (!endOfFrame_.empty()) {
        auto fns = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& fn : fns) fn();
    }
}

// ---- scheduled calls ----------------------------------------------------------------------

std::uint32_t World::AddInvoke(Behaviour& owner, std::function<void()> fn, float delay, float repeat) {
    InvokeEntry e;
    e.owner = Ref<Behaviour>(&owner);
    e.id = nextInvokeId_++;
    e.minFrame = Time::frameCount() + 1;
    e.due = Time::timeAsDouble() + static_cast<double>(std::max(delay, 0.0f));
    e.repeat = repeat;
    e.fn = std::move(fn);
    invokes_.push_back(std::move(e));
    return invokes_.back().id;
}

void World::CancelInvoke(const Behaviour& owner, std::uint32_t id) {
    for (auto& e : invokes_) {
        if (e.owner.get() == &owner && (id == 0 || e.id == id)) e.cancelled = true;
    }
}

bool World::HasInvoke(const Behaviour& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return !e.cancelled && e.owner.get() == &owner; });
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    const std::size_t n = invokes_.size();
    const double now = Time::timeAsDouble() + 1e-9;
    bool anyDone = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || !invokes_[i].owner) {
            invokes_[i].cancelled = true;
            anyDone = true;
            continue;
        }
        if (invokes_[i].due > now || invokes_[i].minFrame > Time::frameCount()) continue;
        // Moved out while it runs: the call may schedule more and grow the list.
        std::function<void()> fn = std::move(invokes_[i].fn);
        fn();
        InvokeEntry& e = invokes_[i];
        if (e.repeat > 0.0f && !e.cancelled && e.owner) {
            e.fn = std::move(fn);
            e.due += static_cast<double>(e.repeat);
            if (e.due <= now) e.due = now;  // never a burst of catch-up calls
            e.minFrame = Time::frameCount() + 1;
        } else {
            e.cancelled = true;
            anyDone = true;
        }
    }
    if (anyDone) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::RunCoroutines() {
    const std::size_t count = coroutineOwners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = coroutineOwners_[i];
        if (!b) continue;
        if (b->coroutines_.empty()) {
            coroutineOwners_[i] = nullptr;
            b->inCoroutineList_ = false;
            coroutineOwnersDirty_ = true;
            continue;
        }
        if (b->isPendingDestroy() || b->gameObject()->isPendingDestroy()) continue;
        ++b->coroutineDepth_;
        const std::size_t m = b->coroutines_.size();
        for (std::size_t j = 0; j < m; ++j) {
            Coroutine::Handle h = b->coroutines_[j];
            if (h.promise().stopped) continue;
            if (detail::StepCoroutine(h)) h.promise().stopped = true;
            // A routine may have stopped all of its siblings, or the behaviour itself.
            if (b->coroutines_.empty()) break;
        }
        --b->coroutineDepth_;
        b->SweepCoroutines();
    }
}

// ---- misc ---------------------------------------------------------------------------------

void World::BroadcastApplicationPause(bool paused) {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && !b->destroyed_) b->OnApplicationPause(paused);
    }
}

void World::BroadcastApplicationQuit() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && !b->destroyed_) b->OnApplicationQuit();
    }
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& p) { return p != nullptr; }));
}

std::size_t World::behaviourCount() const {
    return static_cast<std::size_t>(std::count_if(behaviours_.begin(), behaviours_.end(),
                                                  [](const Behaviour* b) { return b != nullptr; }));
}

}  // namespace engine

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
// Moves on whenever objects or components are added, removed or reparented, so comparing with a
// remembered value shows that the structure may have changed.
void BumpStructureVersion() {
    ++g_structureVersion;
}
}  // namespace detail

World::World() {
    m_objects.reserve(1024);
    m_behaviours.reserve(2048);
    m_active.reserve(2048);
    m_activeHooks.reserve(2048);
    m_coroutineOwners.reserve(64);
    m_invokes.reserve(64);
    m_destroyQueue.reserve(64);
    m_destroyScratch.reserve(64);
    m_subtreeScratch.reserve(64);
}

World& World::Get() {
    static World world;
    return world;
}

// ---- creation and hierarchy ---------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, bool asTemplate) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->m_isTemplate = asTemplate || (parent && parent->gameObject()->m_isTemplate);
    detail::BumpStructureVersion();
    if (parent) {
        go->m_transform->m_parent = parent;
        go->m_transform->Touch();
        parent->m_children.push_back(go->m_transform);
    }
    go->m_activeInHierarchy = go->m_activeSelf && (!parent || parent->gameObject()->m_activeInHierarchy);
    if (go->m_isTemplate) {
        AdoptTemplate(std::move(owned));
    } else {
        Adopt(std::move(owned));
    }
    return go;
}

void World::Adopt(std::unique_ptr<GameObject> go) {
    go->m_world = this;
    go->m_creationNumber = ++m_createdObjects;
    go->m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(go));
}

void World::AdoptTemplate(std::unique_ptr<GameObject> go) {
    go->m_world = this;
    go->m_worldIndex = m_templates.size();
    m_templates.push_back(std::move(go));
}

void World::OnComponentAdded(Component& c) {
    detail::BumpStructureVersion();
    GameObject& go = *c.m_gameObject;
    auto* b = ComponentCast<Behaviour>(&c);
    if (!b || go.m_isTemplate) return;
    b->m_worldSlot = m_behaviours.size();
    m_behaviours.push_back(b);
    if (go.m_activeInHierarchy) Activate(*b);
}

void World::OnBehaviourRemoved(Behaviour& b) {
    detail::BumpStructureVersion();
    if (b.m_worldSlot < m_behaviours.size() && m_behaviours[b.m_worldSlot] == &b) {
        m_behaviours[b.m_worldSlot] = nullptr;
        m_behavioursDirty = true;
    }
    b.m_worldSlot = static_cast<std::size_t>(-1);
    RemoveActive(b);
    if (b.m_inCoroutineList) {
        std::replace(m_coroutineOwners.begin(), m_coroutineOwners.end(), &b, static_cast<Behaviour*>(nullptr));
        b.m_inCoroutineList = false;
        m_coroutineOwnersDirty = true;
    }
}

void World::OnCoroutineStarted(Behaviour& b) {
    if (b.m_inCoroutineList) return;
    b.m_inCoroutineList = true;
    m_coroutineOwners.push_back(&b);
}

void World::AddActive(Behaviour& b) {
    if (b.m_worldSlot == static_cast<std::size_t>(-1)) return;  // not a live behaviour
    b.m_activeSlot = m_active.size();
    m_active.push_back(&b);
    const detail::ComponentType* type = b.m_type;
    const std::uint8_t hooks = type ? type->frameHooks() : std::uint8_t{detail::kAllFrameHooks};
    m_activeHooks.push_back(static_cast<std::uint8_t>(hooks | (b.m_started ? 0 : kNotStarted)));
}

void World::RemoveActive(Behaviour& b) {
    if (b.m_activeSlot < m_active.size() && m_active[b.m_activeSlot] == &b) {
        m_active[b.m_activeSlot] = nullptr;
        m_activeHooks[b.m_activeSlot] = 0;
        ++m_activeHoles;
        m_activeDirty = true;
    }
    b.m_activeSlot = static_cast<std::size_t>(-1);
}

void World::Activate(Behaviour& b) {
    if (!b.m_awoken) {
        b.m_awoken = true;
        b.Awake();
    }
    // Awake may have disabled it or deactivated its object.
    if (b.m_enabled && !b.m_enabledState && b.m_gameObject->m_activeInHierarchy && !b.m_destroyed) {
        b.m_enabledState = true;
        AddActive(b);
        b.OnEnable();
    }
}

void World::Deactivate(Behaviour& b) {
    if (b.m_enabledState) {
        b.m_enabledState = false;
        RemoveActive(b);
        b.OnDisable();
    }
}

void World::RefreshActive(GameObject& go, bool parentActive) {
    const bool now = parentActive && go.m_activeSelf;
    if (now != go.m_activeInHierarchy) {
        go.m_activeInHierarchy = now;
        // Before the behaviours hear it: their OnEnable may already move or query against it.
        if (now && !go.m_isTemplate) NotifyWake(go);
        if (!go.m_isTemplate && go.m_behaviourCount > 0) {
            // Index loops: a hook may add components or children while we walk.
            for (std::size_t i = 0; i < go.m_components.size(); ++i) {
                auto* b = ComponentCast<Behaviour>(go.m_components[i].get());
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
    for (std::size_t i = 0; i < go.m_transform->m_children.size(); ++i) {
        RefreshActive(*go.m_transform->m_children[i]->gameObject(), go.m_activeInHierarchy);
    }
}

void World::SetActive(GameObject& go, bool active) {
    if (go.m_activeSelf == active) return;
    go.m_activeSelf = active;
    Transform* parent = go.m_transform->m_parent;
    RefreshActive(go, !parent || parent->gameObject()->m_activeInHierarchy);
}

void World::OnParentChanged(GameObject& go) {
    detail::BumpStructureVersion();
    Transform* parent = go.m_transform->m_parent;
    RefreshActive(go, !parent || parent->gameObject()->m_activeInHierarchy);
}

void World::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    if (b.m_enabled == enabled) return;
    b.m_enabled = enabled;
    if (b.m_gameObject->m_isTemplate || !b.m_gameObject->m_activeInHierarchy) return;
    if (enabled) {
        Activate(b);
    } else {
        Deactivate(b);
    }
}

// ---- destruction --------------------------------------------------------------------------

void MarkPendingDestroy(Object& obj) {
    obj.m_pendingDestroy = true;
}
void ClearPendingDestroy(Object& obj) {
    obj.m_pendingDestroy = false;
    NotifyWake(obj);
}

void World::Rearm(GameObject& root) {
    for (const auto& c : root.m_components) {
        auto* b = ComponentCast<Behaviour>(c.get());
        if (!b) continue;
        b->m_started = false;
        if (b->m_activeSlot < m_active.size() && m_active[b->m_activeSlot] == b) m_activeHooks[b->m_activeSlot] |= kNotStarted;
    }
    for (Transform* child : root.m_transform->children()) Rearm(*child->gameObject());
}

namespace {
// Marks the whole subtree although only its root gets queued, so the children's behaviours also
// stop running for the rest of the frame.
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
    m_destroyQueue.push_back(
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
    GameObject& go = *c.m_gameObject;
    if (auto* b = ComponentCast<Behaviour>(&c)) {
        Deactivate(*b);
        if (b->m_awoken && !b->m_destroyed) {
            b->m_destroyed = true;
            b->OnDestroy();
        }
    }
    detail::BumpStructureVersion();
    auto& comps = go.m_components;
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
    tree.swap(m_subtreeScratch);
    tree.clear();
    tree.push_back(&root);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        MarkPendingDestroy(*tree[i]);
        for (Transform* c : tree[i]->m_transform->m_children) tree.push_back(c->gameObject());
    }
    for (GameObject* go : tree) {
        for (std::size_t i = 0; i < go->m_components.size(); ++i) {
            if (auto* b = ComponentCast<Behaviour>(go->m_components[i].get())) Deactivate(*b);
        }
    }
    for (GameObject* go : tree) {
        for (std::size_t i = 0; i < go->m_components.size(); ++i) {
            auto* b = ComponentCast<Behaviour>(go->m_components[i].get());
            if (b && b->m_awoken && !b->m_destroyed) {
                b->m_destroyed = true;
                b->OnDestroy();
            }
        }
    }
    // An OnDestroy might have reparented something out of the tree; recollect from the root.
    tree.clear();
    if (rootRef) {
        tree.push_back(&root);
        for (std::size_t i = 0; i < tree.size(); ++i) {
            for (Transform* c : tree[i]->m_transform->m_children) tree.push_back(c->gameObject());
        }
        if (Transform* p = root.m_transform->m_parent) {
            auto& sib = p->m_children;
            sib.erase(std::find(sib.begin(), sib.end(), root.m_transform));
            root.m_transform->m_parent = nullptr;
            root.m_transform->Touch();
        }
    }
    detail::BumpStructureVersion();
    // Children first, so no object outlives the parent its transform points at.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        go->m_transform->m_children.clear();
        auto& list = go->m_isTemplate ? m_templates : m_objects;
        if (go->m_worldIndex < list.size() && list[go->m_worldIndex].get() == go) {
            std::unique_ptr<GameObject> doomed = std::move(list[go->m_worldIndex]);
            (go->m_isTemplate ? m_templatesDirty : m_objectsDirty) = true;
        }
    }
    tree.clear();
    if (m_subtreeScratch.capacity() < tree.capacity()) m_subtreeScratch.swap(tree);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    go->m_transform->root()->gameObject()->m_dontDestroyOnLoad = true;
}

void World::DestroySceneObjects() {
    std::vector<Ref<GameObject>> doomed;
    for (const auto& p : m_objects) {
        if (p && !p->m_transform->m_parent && !p->m_dontDestroyOnLoad) doomed.emplace_back(p.get());
    }
    for (auto& r : doomed) {
        if (GameObject* go = r.get()) DestroyObjectNow(*go);
    }
    // What was queued for the old scene is gone with it.
    std::erase_if(m_destroyQueue, [](const PendingDestroy& d) { return !d.target; });
    Compact();
}

void World::Compact() {
    // Closing holes moves entries, which the frame's walk over [0, n) must never see.
    if (m_walking) return;
    if (m_objectsDirty) {
        std::erase_if(m_objects, [](const auto& p) { return !p; });
        for (std::size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->m_worldIndex = i;
        m_objectsDirty = false;
    }
    if (m_templatesDirty) {
        std::erase_if(m_templates, [](const auto& p) { return !p; });
        for (std::size_t i = 0; i < m_templates.size(); ++i) m_templates[i]->m_worldIndex = i;
        m_templatesDirty = false;
    }
    if (m_behavioursDirty) {
        std::erase(m_behaviours, nullptr);
        for (std::size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_worldSlot = i;
        m_behavioursDirty = false;
    }
    // Holes cost the frame's passes a byte each, while closing them renumbers every entry
    // after the first: they wait until they are a fair share of the list. The order of the
    // rest is the same either way.
    if (m_activeDirty && (m_activeHoles * 8 > m_active.size() || !m_inFrame)) CloseActiveHoles();
    if (m_coroutineOwnersDirty) {
        std::erase(m_coroutineOwners, nullptr);
        m_coroutineOwnersDirty = false;
    }
}

void World::CloseActiveHoles() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        Behaviour* b = m_active[i];
        if (!b) continue;
        if (kept != i) {
            m_active[kept] = b;
            m_activeHooks[kept] = m_activeHooks[i];
            b->m_activeSlot = kept;
        }
        ++kept;
    }
    m_active.resize(kept);
    m_activeHooks.resize(kept);
    m_activeHoles = 0;
    m_activeDirty = false;
}

void World::Reset() {
    for (int guard = 0; guard < 8; ++guard) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& p : m_objects) {
            if (p && !p->m_transform->m_parent) roots.emplace_back(p.get());
        }
        for (const auto& p : m_templates) {
            if (p && !p->m_transform->m_parent) roots.emplace_back(p.get());
        }
        if (roots.empty()) break;
        for (auto& r : roots) {
            if (GameObject* go = r.get()) DestroyObjectNow(*go);
        }
        Compact();
    }
    m_invokes.clear();
    MainThreadTasks::Clear();
    m_destroyQueue.clear();
    m_endOfFrame.clear();
    m_inFrame = false;
    m_walking = false;
    if (m_activeDirty) CloseActiveHoles();
    m_createdObjects = 0;
    Time::Reset();
}

// ---- the frame ----------------------------------------------------------------------------

World::HookId World::AddHook(FramePhase phase, std::function<void(float)> fn) {
    // A hook may be added from inside another (a pool first used in a contact callback): the
    // running one must not move under its own feet, so the new one joins after the pass.
    (m_runningHooks > 0 ? m_addedHooks : m_hooks).push_back({m_nextHookId, phase, std::move(fn)});
    return m_nextHookId++;
}

void World::RemoveHook(HookId id) {
    std::erase_if(m_hooks, [id](const Hook& h) { return h.id == id; });
    std::erase_if(m_addedHooks, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase, float dt) {
    ++m_runningHooks;
    for (std::size_t i = 0; i < m_hooks.size(); ++i) {
        if (m_hooks[i].phase == phase) m_hooks[i].fn(dt);
    }
    if (--m_runningHooks == 0 && !m_addedHooks.empty()) {
        for (Hook& h : m_addedHooks) m_hooks.push_back(std::move(h));
        m_addedHooks.clear();
    }
}

void World::AtEndOfFrame(std::function<void()> fn) {
    if (!m_inFrame) {
        fn();
        return;
    }
    m_endOfFrame.push_back(std::move(fn));
}

namespace {
// Entries of the active list are active and enabled by construction; only destruction is left
// to check.
inline bool Runs(const Behaviour* b) {
    // Null is a hole left by a behaviour that was disabled or removed.
    return b && !b->isPendingDestroy() && !b->gameObject()->isPendingDestroy();
}
}  // namespace

void World::Tick(float unscaledDelta) {
    m_inFrame = true;
    m_walking = true;
    const int fixedSteps = Time::BeginFrame(unscaledDelta);
    // Only behaviours active when the frame began take part in it; holes left by those
    // disabled or destroyed since are skipped.
    const std::size_t n = m_active.size();

    // Each pass reads the hook bytes first: most behaviours fill in one or two hooks.
    for (std::size_t i = 0; i < n; ++i) {
        if (!(m_activeHooks[i] & kNotStarted)) continue;
        Behaviour* b = m_active[i];
        if (Runs(b) && !b->m_started) StartActive(*b, i);
    }
    for (int s = 0; s < fixedSteps; ++s) {
        Time::EnterFixedStep();
        for (std::size_t i = 0; i < n; ++i) {
            if (!(m_activeHooks[i] & detail::kHookFixedUpdate)) continue;
            Behaviour* b = m_active[i];
            if (Runs(b) && b->m_started) b->FixedUpdate();
        }
        RunHooks(FramePhase::PhysicsStep, Time::fixedDeltaTime());
        Time::LeaveFixedStep();
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!(m_activeHooks[i] & (detail::kHookUpdate | kNotStarted))) continue;
        Behaviour* b = m_active[i];
        if (!Runs(b)) continue;
        if (!b->m_started) {
            StartActive(*b, i);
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
        if (!(m_activeHooks[i] & detail::kHookLateUpdate)) continue;
        Behaviour* b = m_active[i];
        if (Runs(b) && b->m_started) b->LateUpdate();
    }
    RunHooks(FramePhase::AfterLateUpdate, Time::deltaTime());
    m_walking = false;
    EndFrame();
}

void World::StartActive(Behaviour& b, std::size_t slot) {
    b.m_started = true;
    m_activeHooks[slot] &= static_cast<std::uint8_t>(~kNotStarted);
    b.Start();
}

void World::EndFrame() {
    // Destroys may queue more destroys (OnDestroy), so drain until nothing due is left.
    for (int round = 0; round < 16 && !m_destroyQueue.empty(); ++round) {
        m_destroyScratch.clear();
        const double now = Time::timeAsDouble() + 1e-9;
        bool any = false;
        for (auto& d : m_destroyQueue) {
            if (d.due <= now) {
                m_destroyScratch.push_back(d);
                any = true;
            }
        }
        if (!any) break;
        std::erase_if(m_destroyQueue, [now](const PendingDestroy& d) { return d.due <= now; });
        for (auto& d : m_destroyScratch) {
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
    m_inFrame = false;
    // Scene loads and the like run outside the frame, so they may tear everything down.
    while (!m_endOfFrame.empty()) {
        auto fns = std::move(m_endOfFrame);
        m_endOfFrame.clear();
        for (auto& fn : fns) fn();
    }
}

// ---- scheduled calls ----------------------------------------------------------------------

std::uint32_t World::AddInvoke(Behaviour& owner, std::function<void()> fn, float delay, float repeat) {
    InvokeEntry e;
    e.owner = Ref<Behaviour>(&owner);
    e.id = m_nextInvokeId++;
    e.minFrame = Time::frameCount() + 1;
    e.due = Time::timeAsDouble() + static_cast<double>(std::max(delay, 0.0f));
    e.repeat = repeat;
    e.fn = std::move(fn);
    m_invokes.push_back(std::move(e));
    return m_invokes.back().id;
}

void World::CancelInvoke(const Behaviour& owner, std::uint32_t id) {
    for (auto& e : m_invokes) {
        if (e.owner.get() == &owner && (id == 0 || e.id == id)) e.cancelled = true;
    }
}

bool World::HasInvoke(const Behaviour& owner) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [&](const InvokeEntry& e) { return !e.cancelled && e.owner.get() == &owner; });
}

void World::RunInvokes() {
    if (m_invokes.empty()) return;
    const std::size_t n = m_invokes.size();
    const double now = Time::timeAsDouble() + 1e-9;
    bool anyDone = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (m_invokes[i].cancelled || !m_invokes[i].owner) {
            m_invokes[i].cancelled = true;
            anyDone = true;
            continue;
        }
        if (m_invokes[i].due > now || m_invokes[i].minFrame > Time::frameCount()) continue;
        // Moved out while it runs: the call may schedule more and grow the list.
        std::function<void()> fn = std::move(m_invokes[i].fn);
        fn();
        InvokeEntry& e = m_invokes[i];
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
    if (anyDone) std::erase_if(m_invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::RunCoroutines() {
    const std::size_t count = m_coroutineOwners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = m_coroutineOwners[i];
        if (!b) continue;
        if (b->m_coroutines.empty()) {
            m_coroutineOwners[i] = nullptr;
            b->m_inCoroutineList = false;
            m_coroutineOwnersDirty = true;
            continue;
        }
        if (b->isPendingDestroy() || b->gameObject()->isPendingDestroy()) continue;
        ++b->m_coroutineDepth;
        const std::size_t m = b->m_coroutines.size();
        for (std::size_t j = 0; j < m; ++j) {
            Coroutine::Handle h = b->m_coroutines[j];
            if (h.promise().stopped) continue;
            if (detail::StepCoroutine(h)) h.promise().stopped = true;
            // A routine may have stopped all of its siblings, or the behaviour itself.
            if (b->m_coroutines.empty()) break;
        }
        --b->m_coroutineDepth;
        b->SweepCoroutines();
    }
}

// ---- misc ---------------------------------------------------------------------------------

void World::BroadcastApplicationPause(bool paused) {
    const std::size_t n = m_behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_awoken && !b->m_destroyed) b->OnApplicationPause(paused);
    }
}

void World::BroadcastApplicationQuit() {
    const std::size_t n = m_behaviours.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_awoken && !b->m_destroyed) b->OnApplicationQuit();
    }
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_objects.begin(), m_objects.end(), [](const auto& p) { return p != nullptr; }));
}

std::size_t World::behaviourCount() const {
    return static_cast<std::size_t>(std::count_if(m_behaviours.begin(), m_behaviours.end(),
                                                  [](const Behaviour* b) { return b != nullptr; }));
}

}  // namespace engine

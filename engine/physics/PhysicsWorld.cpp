#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Assert.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using Phase = physics::ContactScene::Phase;

struct PendingContact {
    Ref<Collider> a;
    Ref<Collider> b;
    Phase phase;
};

// Copied out of the scene before any callback runs: a callback may add or
// destroy colliders, and the handles tell a dead collider from a live one.
std::vector<PendingContact>& pendingContacts() {
    static std::vector<PendingContact> v;
    return v;
}

std::uint8_t hookFor(Phase phase) {
    switch (phase) {
        case Phase::Enter:
            return detail::kHookTriggerEnter;
        case Phase::Stay:
            return detail::kHookTriggerStay;
        case Phase::Exit:
            return detail::kHookTriggerExit;
    }
    return detail::kAllFrameHooks;
}

void callBehaviours(GameObject& go, Collider& other, Phase phase) {
    const std::uint8_t hook = hookFor(phase);
    // Index loop: a callback may add components to this very object.
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        if (!(c->filledHooks() & hook)) continue;  // Behaviour's own empty hook, or no behaviour
        auto* b = ComponentCast<Behaviour>(c);
        if (!b || !b->isActiveAndEnabled() || b->isPendingDestroy()) continue;
        switch (phase) {
            case Phase::Enter:
                b->OnTriggerEnter(other);
                break;
            case Phase::Stay:
                b->OnTriggerStay(other);
                break;
            case Phase::Exit:
                b->OnTriggerExit(other);
                break;
        }
    }
}

bool objectLive(const GameObject* go) {
    return go && go->activeInHierarchy() && !go->isPendingDestroy();
}

// Both sides of a contact hear it, even when the first side's callback has just
// destroyed the second; an exit only reaches sides that are still there.
void deliver(Collider& self, Collider& other, Phase phase) {
    GameObject* own = self.gameObject();
    if (phase == Phase::Exit && !objectLive(own)) return;
    callBehaviours(*own, other, phase);
    Rigidbody* body = self.attachedRigidbody();
    // A collider may sit on a different object than its body; then the body's object hears the
    // contact as well. Comparing with own keeps one object from hearing it twice.
    if (body && body->gameObject() != own && body->gameObject()->activeInHierarchy()) {
        callBehaviours(*body->gameObject(), other, phase);
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders still unregister while the object world tears down at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    // The hook looks the world up when it fires. Code run directly by this constructor must not
    // use Get(): its static is still being initialised, and re-entering that is undefined.
    World::Get().AddHook(FramePhase::PhysicsStep, [](float dt) { PhysicsWorld::Get().Step(dt); });
    SetWakeListener(&PhysicsWorld::OnWake);
    pendingContacts().reserve(256);
    RegisterPhysicsComponents();
}

void PhysicsWorld::Add(Collider& c) {
    c.m_proxy = m_scene.Add(&c);
    // Room for all of them in play at once, so waking one in play never allocates.
    if (m_colliders.capacity() < ++m_colliderCount) m_colliders.reserve(std::max<std::size_t>(64, 2 * m_colliderCount));
    Wake(c);
}

void PhysicsWorld::Remove(Collider& c) {
    m_scene.Remove(c.m_proxy);
    c.m_proxy = physics::ContactScene::kNone;
    if (c.m_inPlay) DropFromPlay(c.m_index);
    --m_colliderCount;
}

void PhysicsWorld::Wake(Collider& c) {
    if (c.m_inPlay) return;
    c.m_inPlay = true;
    c.m_index = static_cast<std::uint32_t>(m_colliders.size());
    m_colliders.push_back(&c);
}

void PhysicsWorld::DropFromPlay(std::size_t slot) {
    TL_ASSERT(slot < m_colliders.size() && m_colliders[slot]->m_index == slot, "a collider leaves play off its slot");
    m_colliders[slot]->m_inPlay = false;
    Collider* last = m_colliders.back();
    m_colliders[slot] = last;
    last->m_index = static_cast<std::uint32_t>(slot);
    m_colliders.pop_back();
}

void PhysicsWorld::Add(Rigidbody& b) {
    b.m_index = static_cast<std::uint32_t>(m_bodies.size());
    m_bodies.push_back(&b);
    if (m_bodiesInPlay.capacity() < m_bodies.size()) m_bodiesInPlay.reserve(m_bodies.capacity());
    ++m_bodyVersion;
    Wake(b);
}

void PhysicsWorld::Remove(Rigidbody& b) {
    TL_ASSERT(b.m_index < m_bodies.size() && m_bodies[b.m_index] == &b, "a body leaves the list from a slot not its own");
    if (b.m_inPlay) {
        m_bodiesInPlay[b.m_playSlot] = nullptr;
        m_bodiesInPlayHoles = true;
        b.m_inPlay = false;
    }
    Rigidbody* last = m_bodies.back();
    m_bodies[b.m_index] = last;
    last->m_index = b.m_index;
    m_bodies.pop_back();
    if (last != &b && last->m_inPlay) m_bodiesInPlaySorted = false;
    ++m_bodyVersion;
}

void PhysicsWorld::Wake(Rigidbody& b) {
    if (b.m_inPlay) return;
    b.m_inPlay = true;
    const Rigidbody* before = m_bodiesInPlay.empty() ? nullptr : m_bodiesInPlay.back();
    if (m_bodiesInPlayHoles || (before && before->m_index > b.m_index)) m_bodiesInPlaySorted = false;
    b.m_playSlot = static_cast<std::uint32_t>(m_bodiesInPlay.size());
    m_bodiesInPlay.push_back(&b);
}

void PhysicsWorld::OnWake(Object& obj) {
    PhysicsWorld& w = Get();
    if (auto* go = AsGameObject(&obj)) {
        for (const auto& c : go->components()) w.WakeComponent(*c);
    } else if (auto* c = AsComponent(&obj)) {
        w.WakeComponent(*c);
    }
}

void PhysicsWorld::WakeComponent(Component& c) {
    if (auto* col = ComponentCast<Collider>(&c)) {
        Wake(*col);
    } else if (auto* body = ComponentCast<Rigidbody>(&c)) {
        Wake(*body);
    }
}

bool PhysicsWorld::Participates(const Collider& c) {
    const GameObject* go = c.gameObject();
    return c.enabled() && !c.isPendingDestroy() && go && !go->isTemplate() && objectLive(go);
}

void PhysicsWorld::RefreshProxies() {
    for (std::size_t i = 0; i < m_colliders.size();) {
        Collider* c = m_colliders[i];
        const bool active = Participates(*c);
        m_scene.SetActive(c->m_proxy, active);
        if (!active) {
            DropFromPlay(i);  // the last one takes this slot: look at it next
            continue;
        }
        ++i;
        if (c->transform()->ChangedSince(c->m_shapeReading)) {
            c->ComputeShape(c->worldPose(), m_scene.state(c->m_proxy).shape);
            c->m_shapeReading = Transform::ClockNow();
        }
        std::int64_t body = -1;
        if (c->isController()) {
            body = c->handleIndex();  // handles are unique, so never another body's number
        } else if (const Rigidbody* rb = c->attachedRigidbody()) {
            body = static_cast<std::int64_t>(rb->handleIndex());
        }
        m_scene.SetMembership(c->m_proxy, c->gameObject()->layer(), c->isTrigger(), body);
    }
}

void PhysicsWorld::MoveBodies(float dt) {
    if (m_bodiesInPlayHoles) {
        std::erase(m_bodiesInPlay, nullptr);
        m_bodiesInPlayHoles = false;
    }
    if (!m_bodiesInPlaySorted) {
        std::sort(m_bodiesInPlay.begin(), m_bodiesInPlay.end(),
                  [](const Rigidbody* x, const Rigidbody* y) { return x->m_index < y->m_index; });
        m_bodiesInPlaySorted = true;
    }
    // Index loop and size re-read: nothing here should add bodies, but a body's
    // transform write must not be able to invalidate the walk either.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_bodiesInPlay.size(); ++i) {
        Rigidbody* b = m_bodiesInPlay[i];
        const GameObject* go = b->gameObject();
        if (!go || go->isTemplate() || !objectLive(go) || b->isPendingDestroy()) {
            b->m_inPlay = false;
            continue;
        }
        b->m_playSlot = static_cast<std::uint32_t>(kept);
        m_bodiesInPlay[kept++] = b;
        b->Integrate(dt, gravity);
    }
    m_bodiesInPlay.resize(kept);
}

void PhysicsWorld::Step(float dt) {
    MoveBodies(dt);
    RefreshProxies();
    const auto& events = m_scene.Step(m_layers);
    auto& pending = pendingContacts();
    pending.clear();
    for (const auto& e : events) {
        pending.push_back({Ref<Collider>(static_cast<Collider*>(m_scene.user(e.a))),
                           Ref<Collider>(static_cast<Collider*>(m_scene.user(e.b))), e.phase});
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const PendingContact p = pending[i];
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        // An earlier callback of this step may have switched one side off.
        if (p.phase != Phase::Exit && (!Participates(*a) || !Participates(*b))) continue;
        deliver(*a, *b, p.phase);
        deliver(*b, *a, p.phase);
    }
}

// ---- settings ------------------------------------------------------------------------------

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity;
}
void Physics::SetGravity(Vector3 g) {
    PhysicsWorld::Get().gravity = g;
}
float Physics::groundHeight() {
    return PhysicsWorld::Get().groundHeight;
}
void Physics::SetGroundHeight(float y) {
    PhysicsWorld::Get().groundHeight = y;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Get().layers().SetIgnore(a, b, ignore);
}
// Collides is false for a layer outside 0 to 31, so such a number reads as ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !PhysicsWorld::Get().layers().Collides(a, b);
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    auto& w = PhysicsWorld::Get();
    const auto probe = physics::WorldShape::MakeSphere({center, radius});
    // Asks the colliders themselves rather than the scene's proxies, which hold the shapes of the
    // last refresh. Swap removal shuffles this list, hence the sort by handle below.
    for (Collider* c : w.colliders()) {
        if (!PhysicsWorld::Participates(*c) || (!includeTriggers && c->isTrigger())) continue;
        if (physics::Overlap(probe, c->worldShape())) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->handleIndex() < y->handleIndex(); });
}

void Physics::Simulate(float dt) {
    PhysicsWorld::Get().Step(dt);
}

// Repeats the initial values of the PhysicsWorld members, so a new default has to be set in both
// places. Layer names are left alone.
void Physics::ResetSettings() {
    auto& w = PhysicsWorld::Get();
    w.gravity = {0.0f, -9.81f, 0.0f};
    w.groundHeight = 0.0f;
    w.layers().Reset();
}

// ---- layer names -----------------------------------------------------------------------------

namespace {

std::array<std::string, 32>& layerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 in the default table.
    if (name.empty()) return -1;
    const auto& n = layerNames();
    for (int i = 0; i < 32; ++i) {
        if (n[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? layerNames()[static_cast<size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) layerNames()[static_cast<size_t>(layer)] = std::move(name);
}

// Unknown names add no bit. "Water" and "UI" give 1<<4 | 1<<5 = 48; a list with no known name
// gives 0.
unsigned LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto n : names) {
        if (const int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine

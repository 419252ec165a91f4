#pragma once
// (Internal to the physics layer.) The registry of colliders and bodies and
// the step that runs over them. One per process, like the object world.

#include <cstdint>
#include <vector>

#include "engine/physics/ContactScene.h"

namespace engine {

class Collider;
class Component;
class Object;
class Rigidbody;

class PhysicsWorld {
  public:
    static PhysicsWorld& Get();

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    // Puts a collider or body that may have come into play back on the step's lists
    // (the step drops what turns out not to be).
    void Wake(Collider& c);
    void Wake(Rigidbody& b);

    void Step(float dt);
    // Refreshes the proxies of the colliders in play from their objects (pose, flags, body)
    // and switches off the ones that left play.
    void RefreshProxies();

    physics::ContactScene& scene() { return m_scene; }
    physics::LayerMatrix& layers() { return m_layers; }
    Vector3 gravity = {0.0f, -9.81f, 0.0f};
    float groundHeight = 0.0f;

    // Bumped when a body appears or goes away, so cached body lookups know to redo.
    std::uint64_t bodyVersion() const { return m_bodyVersion; }
    // The colliders that may be in play: every one that takes part, and perhaps some that
    // stopped since the last step (test Participates). Idle ones are not here.
    const std::vector<Collider*>& colliders() const { return m_colliders; }
    // A collider takes part in contacts and queries now.
    static bool Participates(const Collider& c);

  private:
    PhysicsWorld();
    static void OnWake(Object& obj);
    void WakeComponent(Component& c);
    void DropFromPlay(std::size_t slot);
    void MoveBodies(float dt);

    physics::ContactScene m_scene;
    physics::LayerMatrix m_layers;
    std::vector<Collider*> m_colliders;  // in play, in no particular order
    std::size_t m_colliderCount = 0;
    // Every body, in the order the step moves them (a body under another body reads the
    // parent's new pose), and those in play, kept in that same order.
    std::vector<Rigidbody*> m_bodies;
    std::vector<Rigidbody*> m_bodiesInPlay;  // a removed body leaves a hole until the next step
    bool m_bodiesInPlaySorted = true;
    bool m_bodiesInPlayHoles = false;
    std::uint64_t m_bodyVersion = 1;
    bool m_hooked = false;
};

}  // namespace engine

#pragma once
// (Internal to the physics layer.) The registry of colliders and bodies and
// the step that runs over them. One per process, like the object world.

#include <cstdint>
#include <vector>

#include "engine/physics/ContactScene.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld {
  public:
    static PhysicsWorld& Get();

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);

    void Step(float dt);
    // Refreshes every collider's proxy from its object (pose, flags, body).
    void RefreshProxies();

    physics::ContactScene& scene() { return scene_; }
    physics::LayerMatrix& layers() { return layers_; }
    Vector3 gravity = {0.0f, -9.81f, 0.0f};
    float groundHeight = 0.0f;

    // Bumped when a body appears or goes away, so cached body lookups know to redo.
    std::uint64_t bodyVersion() const { return bodyVersion_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // A collider takes part in contacts and queries now.
    static bool Participates(const Collider& c);

  private:
    PhysicsWorld();
    void dispatch(const physics::ContactScene::Event& e);

    physics::ContactScene scene_;
    physics::LayerMatrix layers_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::uint64_t bodyVersion_ = 1;
    bool hooked_ = false;
};

}  // namespace engine

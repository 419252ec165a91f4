#pragma once
// Settings and queries of the physics step: gravity, the flat ground the
// character controllers stand on, which layers meet, and layer names.
//
// The step runs by itself once per fixed step of the world (after every
// FixedUpdate): dynamic bodies move, then the trigger contacts of the step are
// found and their callbacks called (see Collider.h). Simulate() runs one step
// by hand for tests and tools.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

class Physics {
  public:
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    static float groundHeight();
    static void SetGroundHeight(float y);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Active, enabled colliders whose shape overlaps a sphere (triggers included
    // when asked), in a stable order. `out` is cleared first.
    static void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out,
                              bool includeTriggers = true);

    static void Simulate(float dt);

    // Gravity, ground and layer matrix back to their defaults (tests).
    static void ResetSettings();
};

// Makes BoxCollider, SphereCollider, CapsuleCollider, CharacterController and
// Rigidbody readable in template data. Safe to call more than once; the physics
// world calls it when it starts, program start-up should too (a template may be
// the first to mention a collider).
void RegisterPhysicsComponents();

// Layer numbers by name: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI" are built in; the game names the others it uses.
class LayerMask {
  public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static void SetLayerName(int layer, std::string name);
    static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine

#pragma once
// The engine's own component types (colliders, rigidbodies, animators...) made readable in
// template data. Registered here, above core, physics and anim, so the template reader in core
// need not know the modules that sit on top of it. Call once at start-up, before the first
// template loads; calling again does nothing.
namespace engine {

void RegisterEngineComponents();

}  // namespace engine

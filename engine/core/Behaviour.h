#pragma once
// A component with game logic. The world calls its hooks in this order:
//   Awake      once, when it first exists on an active object (AddComponent, Instantiate,
//              or its object's first activation)
//   OnEnable   right after Awake, and whenever it becomes enabled and active again
//   Start      once, at the start of the first frame in which it is active and enabled
//              (before any FixedUpdate or Update of that frame)
//   per frame: FixedUpdate (0..n fixed steps, then the physics step with OnTriggerEnter/Stay),
//              Update, due Invokes and coroutines, LateUpdate
//   OnDisable  when disabled or its object is deactivated (and before OnDestroy)
//   OnDestroy  when it is removed at the end of the frame Destroy was called in
// A behaviour created during a frame takes part in the per-frame hooks from the next frame.
// OnApplicationPause(paused) reaches every live behaviour when the window loses or regains
// focus; OnApplicationQuit when the game loop ends, before anything is torn down.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider;  // defined by the physics layer

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine (see Coroutine.h); it runs at once up to its first wait. Returns an id
    // for StopCoroutine, or 0 when it was not started (inactive object) or already finished.
    std::uint32_t StartCoroutine(Coroutine routine);
    void StopCoroutine(std::uint32_t id);
    void StopAllCoroutines();
    std::size_t runningCoroutineCount() const;
    // Room for `count` routines at once, so starting them in play allocates no list (the
    // routine's own frame is reused by size).
    void ReserveCoroutines(std::size_t count) { m_coroutines.reserve(count); }

    // Calls `fn` after `delay` seconds of scaled time (at the earliest the next frame's
    // Invoke phase), and again every `repeatRate` seconds if that is positive. Invokes die with
    // the behaviour. Returns an id for CancelInvoke.
    std::uint32_t Invoke(std::function<void()> fn, float delay);
    std::uint32_t InvokeRepeating(std::function<void()> fn, float delay, float repeatRate);
    void CancelInvoke(std::uint32_t id);
    void CancelInvoke();  // all of this behaviour's
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  protected:
    Behaviour() = default;
    // A clone copies the enabled flag and fields, but not the running state (coroutines,
    // invokes, lifecycle), which starts afresh.
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}

  private:
    friend class World;
    friend class GameObject;
    void SweepCoroutines();

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledState = false;  // OnEnable ran and OnDisable has not since
    bool m_destroyed = false;     // OnDestroy ran
    int m_coroutineDepth = 0;     // > 0 while one of its routines is running
    bool m_inCoroutineList = false;
    std::size_t m_worldSlot = static_cast<std::size_t>(-1);
    std::size_t m_activeSlot = static_cast<std::size_t>(-1);
    std::vector<Coroutine::Handle> m_coroutines;
};

}  // namespace engine

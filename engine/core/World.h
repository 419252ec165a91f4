#pragma once
// The live world: every object of the running game, the frame order, deferred destruction,
// scheduled calls, and the points where other systems (physics, animation, rendering)
// plug into the frame. There is one world; game code mostly uses the free functions below.
//
// One frame (World::Tick):
//   Start of behaviours that have not started, then 0..n fixed steps (FixedUpdate, then the
//   PhysicsStep hooks, which raise the trigger callbacks), Update, AfterUpdate hooks, due
//   Invokes, due coroutines, LateUpdate, AfterLateUpdate hooks, then the end of the frame:
//   due Destroy calls are carried out, EndOfFrame hooks run, a requested scene load happens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Removes `obj` (a GameObject with its children, or one component) at the end of the frame,
// or at the end of the first frame at least `delay` seconds of scaled time from now. Until
// then it stays readable (isPendingDestroy() is true) but gets no further per-frame hooks.
void Destroy(Object* obj, float delay = 0.0f);
// Keeps the root of `go`'s tree alive across scene loads.
void DontDestroyOnLoad(GameObject* go);
// Deep copy of `original` (a template or a live object) with every component's fields
// (copy constructors) and its children; Refs into the copied tree point into the clone.
// The clone is live (Awake/OnEnable run before this returns) unless `parent` belongs to a
// template. With a parent, the copy keeps the original's local pose under it.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

namespace detail {
// Bumped whenever an object gains or loses a component or changes parent, so a system may
// cache what it derives from the hierarchy and check the cache with one compare.
std::uint64_t StructureVersion();
void BumpStructureVersion();
}  // namespace detail

enum class FramePhase : std::uint8_t {
    PhysicsStep,      // once per fixed step, after FixedUpdate; the argument is the step
    AfterUpdate,      // animation, tweens
    AfterLateUpdate,  // gathering what to draw
    EndOfFrame,       // after destruction
};

class World {
  public:
    static World& Get();

    // Runs one frame of `unscaledDelta` seconds (the game loop always passes 1/60).
    void Tick(float unscaledDelta = Time::kTickSeconds);
    bool inFrame() const { return m_inFrame; }

    // Destroys every object and template at once (OnDisable/OnDestroy run), cancels every
    // scheduled call, and resets Time. For tests and process shutdown.
    void Reset();

    void Destroy(Object* obj, float delay = 0.0f);
    // At once, hooks included. Not for use from inside the destroyed object's own hooks.
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);
    // Destroys every live root object not kept by DontDestroyOnLoad, at once.
    void DestroySceneObjects();

    using HookId = std::uint32_t;
    HookId AddHook(FramePhase phase, std::function<void(float dt)> fn);
    void RemoveHook(HookId id);
    // Runs `fn` once at the end of the current frame (at once when no frame is running).
    void AtEndOfFrame(std::function<void()> fn);

    // Delivers the pause/resume notice to every awake behaviour.
    void BroadcastApplicationPause(bool paused);
    // Delivers the quit notice to every awake behaviour (the loop ends: quit, window closed,
    // the script's or the frame limit's end), while the world is still whole.
    void BroadcastApplicationQuit();

    std::size_t objectCount() const;
    std::size_t behaviourCount() const;
    // Live objects in creation order (nullptr entries may appear mid-frame; skip them).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

    // Plumbing for GameObject/Transform/Behaviour.
    GameObject* CreateObject(std::string name, Transform* parent, bool asTemplate);
    void OnComponentAdded(Component& c);
    void OnBehaviourRemoved(Behaviour& b);
    void OnCoroutineStarted(Behaviour& b);
    void OnParentChanged(GameObject& go);
    void SetActive(GameObject& go, bool active);
    void SetBehaviourEnabled(Behaviour& b, bool enabled);
    std::uint32_t AddInvoke(Behaviour& owner, std::function<void()> fn, float delay, float repeat);
    void CancelInvoke(const Behaviour& owner, std::uint32_t id);  // id 0: all of owner's
    bool HasInvoke(const Behaviour& owner) const;
    GameObject* InstantiateTree(const GameObject& original, Transform* parent);
    // The tree's behaviours run Start again at their next frame, as in a new clone (pools).
    void Rearm(GameObject& root);

  private:
    World();
    struct InvokeEntry {
        Ref<Behaviour> owner;
        std::uint32_t id = 0;
        std::int64_t minFrame = 0;
        double due = 0.0;
        float repeat = 0.0f;
        bool cancelled = false;
        std::function<void()> fn;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double due = 0.0;
    };
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void(float)> fn;
    };

    static constexpr std::uint8_t kNotStarted = 0x80;
    void AddActive(Behaviour& b);
    void RemoveActive(Behaviour& b);
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void RefreshActive(GameObject& go, bool parentActive);
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void RunHooks(FramePhase phase, float dt);
    void RunInvokes();
    void RunCoroutines();
    void EndFrame();
    void Compact();
    void CloseActiveHoles();
    void StartActive(Behaviour& b, std::size_t slot);
    void Adopt(std::unique_ptr<GameObject> go);
    void AdoptTemplate(std::unique_ptr<GameObject> go);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<std::unique_ptr<GameObject>> m_templates;  // holes, like m_objects, until Compact
    std::vector<Behaviour*> m_behaviours;  // every live behaviour, in creation order
    // Those active and enabled (the per-frame walk: pooled, inactive objects cost nothing), and
    // those with running routines. Removal leaves a hole; holes close at the end of the frame.
    std::vector<Behaviour*> m_active;
    // Beside each entry of m_active, the hooks it fills in (FrameHook) and kNotStarted until
    // its Start ran: the passes read these bytes and touch only the behaviours they call.
    std::vector<std::uint8_t> m_activeHooks;
    std::size_t m_activeHoles = 0;
    std::vector<Behaviour*> m_coroutineOwners;
    std::vector<InvokeEntry> m_invokes;
    std::vector<PendingDestroy> m_destroyQueue;
    std::vector<PendingDestroy> m_destroyScratch;
    std::vector<GameObject*> m_subtreeScratch;
    std::vector<Hook> m_hooks;
    std::vector<Hook> m_addedHooks;  // added while hooks ran; they join when the pass ends
    int m_runningHooks = 0;
    std::vector<std::function<void()>> m_endOfFrame;
    std::uint32_t m_nextInvokeId = 1;
    HookId m_nextHookId = 1;
    std::uint64_t m_createdObjects = 0;
    bool m_inFrame = false;
    bool m_walking = false;  // inside the frame's passes over the behaviour lists
    bool m_objectsDirty = false;
    bool m_templatesDirty = false;
    bool m_behavioursDirty = false;
    bool m_activeDirty = false;
    bool m_coroutineOwnersDirty = false;
};

}  // namespace engine

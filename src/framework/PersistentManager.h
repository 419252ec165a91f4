#pragma once
// Managers that create themselves on first use and live for the whole session: when the
// session's instance is missing (never made, or destroyed), a new object named after the
// manager is created, the manager is attached to it and stored in the session, and the
// object is kept across scene loads. The object itself lives in the world; a fresh session
// only forgets it.
//
//     class SoundMgr : public PersistentManager<SoundMgr> {
//     public:
//         static constexpr const char* kObjectName = "SoundMgr";
//         ...
//     };
//     SoundMgr::Instance()->PlayBtnSound();
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "session/SessionRef.h"

template <class T>
class PersistentManager : public engine::Behaviour {
  public:
    static T* Instance() { return In(Session::Current()); }
    // The same in a session a caller was handed (the scene builders); it must be the current
    // one, since the manager's own Awake stores itself there.
    static T* In(Session& session) {
        engine::Ref<T>& slot = SessionRef<T, Tag>::slotIn(session);
        if (T* live = slot.get()) return live;
        engine::GameObject* go = engine::GameObject::Create(T::kObjectName);
        engine::DontDestroyOnLoad(go);
        T* created = go->AddComponent<T>();
        slot = engine::Ref<T>(created);
        return created;
    }
    // The live instance without creating one (nullptr when none).
    static T* existing() { return slot().get(); }

  protected:
    // Stores the manager as soon as it wakes, so code its Awake calls already finds it
    // (an override calls the base first).
    void Awake() override {
        if (!slot()) slot() = engine::Ref<T>(static_cast<T*>(this));
    }

  private:
    struct Tag;
    static engine::Ref<T>& slot() { return SessionRef<T, Tag>::slot(); }
};

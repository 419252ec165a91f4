#pragma once
// Managers that create themselves on first use and live for the whole process: when the
// stored instance is missing (never made, or destroyed), a new object named after the
// manager is created, the manager is attached to it and stored, and the object is kept
// across scene loads.
//
//     class SoundMgr : public PersistentManager<SoundMgr> {
//     public:
//         static constexpr const char* kObjectName = "SoundMgr";
//         ...
//     };
//     SoundMgr::Instance()->PlayBtnSound();
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

template <class T>
class PersistentManager : public engine::Behaviour {
  public:
    static T* Instance() {
        if (T* live = s_instance.get()) return live;
        engine::GameObject* go = engine::GameObject::Create(T::kObjectName);
        engine::DontDestroyOnLoad(go);
        T* created = go->AddComponent<T>();
        s_instance = engine::Ref<T>(created);
        return created;
    }
    // The live instance without creating one (nullptr when none).
    static T* existing() { return s_instance.get(); }

  protected:
    // Stores the manager as soon as it wakes, so code its Awake calls already finds it
    // (an override calls the base first).
    void Awake() override {
        if (!s_instance) s_instance = engine::Ref<T>(static_cast<T*>(this));
    }

  private:
    static inline engine::Ref<T> s_instance;
};

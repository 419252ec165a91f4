#pragma once
// A behaviour that publishes itself as "the" instance of its type in the current session
// when it wakes. A later object of the same type replaces the earlier one. instance() never
// creates anything and is not cleared when the object goes: it reads as missing (nullptr)
// once that object has been destroyed, so callers test it before use.
//
//     class UIPlayDlg : public MonoSingletonBase<UIPlayDlg> {
//         void Awake() override { MonoSingletonBase::Awake(); ... }
//     };
//     if (auto* dlg = UIPlayDlg::instance()) dlg->SetDeath();
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "session/SessionRef.h"

template <class T>
class MonoSingletonBase : public engine::Behaviour {
  public:
    static T* instance() { return singleTonObject().get(); }

  protected:
    void Awake() override { singleTonObject() = engine::Ref<T>(static_cast<T*>(this)); }

  private:
    struct Tag;
    static engine::Ref<T>& singleTonObject() { return SessionRef<T, Tag>::slot(); }
};

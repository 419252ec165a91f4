#pragma once
// A behaviour that is the one instance of its kind in the scene. The newest object
// replaces any earlier one when it wakes; instance() never creates anything and reads as
// missing once that object has been destroyed, so callers test it before use.
//
//   class UIPlayDlg : public MonoSingletonBase<UIPlayDlg> {
//       void Awake() override { MonoSingletonBase::Awake(); ... }
//   };
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

template <class T>
class MonoSingletonBase : public engine::Behaviour {
public:
    static T* instance() { return singleTonObject.get(); }

    void Awake() override { singleTonObject = static_cast<T*>(this); }

protected:
    MonoSingletonBase() = default;
    MonoSingletonBase(const MonoSingletonBase&) = default;

private:
    static inline engine::Ref<T> singleTonObject;
};

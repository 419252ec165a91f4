#pragma once
// A handle to "the" object of a kind (the menu, the advert view) kept in the current session,
// so a fresh session starts without one. Reads as missing once the object is destroyed.
//
//     static inline SessionRef<UIMainDlg> instance;
//     instance = engine::Ref<UIMainDlg>(this);
//     if (UIMainDlg* menu = instance.get()) ...
#include "engine/core/Object.h"
#include "session/Session.h"

// `Tag` tells apart two handles to objects of the same kind.
template <class T, class Tag = T>
class SessionRef {
  public:
    T* get() const { return slot().get(); }
    explicit operator bool() const { return get() != nullptr; }
    SessionRef& operator=(const engine::Ref<T>& ref) {
        slot() = ref;
        return *this;
    }

    // The handle itself, in the current session or in a given one.
    static engine::Ref<T>& slot() { return slotIn(Session::Current()); }
    static engine::Ref<T>& slotIn(Session& session) { return session.Get<Slot>(); }

  private:
    struct Slot : engine::Ref<T> {};  // a type of its own, so no other Ref<T> shares the slot
};

#pragma once
// One game's worth of manager state: the progress record, the string table, the sound,
// game-services and advert managers, the dialogs that publish themselves. main makes one and
// hands it to the scenes; a test makes a fresh one per test (ScopedSession), so nothing a test
// did to a manager leaks into the next.
//
//     Session session(Session::SaveBindingFromSettings());
//     Session::Scope current(session);
//     GameInfoMgr::Instance();  // this session's record, made on first ask
//
// The managers' own names (GameInfoMgr::Instance() and the rest) forward to the current
// session, so a call site reads the same whichever session is live. Code that runs with no
// session installed (tools, suites that never make one) gets the process's fallback session,
// made on first use and kept to the end.
//
// The save folder and password are bound when the session is made, not when the record is
// first read: a record made later in the session still writes where the session began.
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/storage/ContainerPath.h"

class Session {
  public:
    // Where this session's records live and the key that opens them.
    explicit Session(tldata::SaveBinding save);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The private data folder and the save password as the settings give them now.
    static tldata::SaveBinding SaveBindingFromSettings();

    const tldata::SaveBinding& save() const { return m_save; }

    // This session's T, made on first ask: T(Session&) when T takes one, else T(). Never
    // null. Safe from any thread; a T whose constructor asks for another slot may do so.
    template <class T>
    T& Get() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        void*& slot = m_slots[&kSlotTag<T>];
        if (!slot) {
            T* made = Make<T>();
            slot = made;
            m_owned.push_back({made, [](void* p) { delete static_cast<T*>(p); }});
        }
        return *static_cast<T*>(slot);
    }

    // The live session: the innermost Scope's, else the fallback.
    static Session& Current();

    // Makes a session the current one for its lifetime, then restores the one before.
    class Scope {
      public:
        explicit Scope(Session& session);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Session* m_previous;
    };

  private:
    // One address per type: the slot's key. Not const, so no linker may fold two into one.
    template <class T>
    static inline char kSlotTag = 0;

    template <class T>
    T* Make() {
        if constexpr (std::is_constructible_v<T, Session&>)
            return new T(*this);
        else
            return new T();
    }

    struct Owned {
        void* object;
        void (*destroy)(void*);
    };
    tldata::SaveBinding m_save;
    std::recursive_mutex m_lock;
    std::unordered_map<const void*, void*> m_slots;
    std::vector<Owned> m_owned;  // in order of making; released in reverse
};

#pragma once
// Plain classes with one instance per session (the progress record, the string table):
// made on first use in the current session and released with it.
//
//   class GameInfoMgr : public TovarSingleton<GameInfoMgr> { ... };
//   GameInfoMgr::Instance()->gameData.Save();
//
// The first call may come from another thread (the ads callback context); the session makes
// the instance under its lock, so two callers never get two.
#include "session/Session.h"

template <class T>
class TovarSingleton {
public:
    // Never null.
    static T* Instance() { return &Session::Current().Get<T>(); }

protected:
    TovarSingleton() = default;
    ~TovarSingleton() = default;

private:
    TovarSingleton(const TovarSingleton&) = delete;
    TovarSingleton& operator=(const TovarSingleton&) = delete;
};

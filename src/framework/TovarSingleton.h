#pragma once
// Process-wide holder for plain classes (the progress record, the string
// table): created on first use, never replaced, never released.
//
//   class GameInfoMgr : public TovarSingleton<GameInfoMgr> { ... };
//   GameInfoMgr::Instance()->gameData.Save();
//
// The first call may race with another thread (the ads callback context), so
// creation is double-checked under m_syncobj with sequentially consistent
// (full-barrier) loads and stores of m_instance. Later calls take no lock.

#include <atomic>
#include <mutex>

template <class T>
class TovarSingleton {
public:
    // Never null.
    static T* Instance() {
        T* p = m_instance.load(std::memory_order_seq_cst);
        if (p == nullptr) {
            std::lock_guard<std::mutex> lock(m_syncobj);
            p = m_instance.load(std::memory_order_seq_cst);
            if (p == nullptr) {
                // Deliberately never deleted: it lives as long as the process,
                // and tearing it down at exit would race late readers.
                p = new T();
                m_instance.store(p, std::memory_order_seq_cst);
            }
        }
        return p;
    }

protected:
    TovarSingleton() = default;
    ~TovarSingleton() = default;

private:
    TovarSingleton(const TovarSingleton&) = delete;
    TovarSingleton& operator=(const TovarSingleton&) = delete;

    // Constant-initialised, so it exists before any thread can ask for Instance().
    inline static std::mutex m_syncobj;
    inline static std::atomic<T*> m_instance{nullptr};
};

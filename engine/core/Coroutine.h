#pragma once
// Resumable routines of a behaviour on C++20 coroutines. A member returning `Coroutine` is
// started with `StartCoroutine(Routine())`: it runs at once up to its first wait, then the
// world resumes it after Update of the frame its wait ends in. It dies with its behaviour,
// when its object is deactivated, or on StopAllCoroutines.
//
//     engine::Coroutine Blink() {
//         for (int i = 0; i < 3; ++i) {
//             co_await engine::WaitForSeconds{0.5f};        // scaled game time
//             co_await engine::NextFrame{};
//         }
//         co_await engine::WaitForSecondsRealtime{1.0f};    // runs on while timeScale == 0
//         co_await OtherRoutine();                          // waits for a nested routine
//     }
//
// Raw pointers kept across a wait can dangle like anywhere else; keep Ref<> instead.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/CoroutineStd.h"

namespace engine {

class Behaviour;

class Coroutine {
  public:
    enum class Wait : std::uint8_t { None, Frame, Scaled, Realtime, Child };

    struct promise_type {
        Wait wait = Wait::None;
        std::int64_t resumeFrame = 0;  // never resumed before this frame
        double until = 0.0;
        co::coroutine_handle<promise_type> child;
        Behaviour* owner = nullptr;
        std::uint32_t id = 0;
        bool stopped = false;

        // Routine frames are kept for reuse by size, as spawn points and effects start a
        // routine for every object they make: a warm game starts them without allocating.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        Coroutine get_return_object() {
            return Coroutine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : m_h(h) {}
    Coroutine(Coroutine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (m_h) m_h.destroy();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (m_h) m_h.destroy();
    }

    // Awaiting a routine from another runs it as a child: it starts at once and the parent
    // continues after it has finished.
    bool await_ready() const noexcept { return !m_h || m_h.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(m_h, {}); }

  private:
    Handle m_h;
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled game time have passed (never in the same frame).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of unscaled time have passed; unaffected by timeScale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

namespace detail {
// Runs one step of a routine if its wait is over. Returns true when it has finished.
bool StepCoroutine(Coroutine::Handle h);
}  // namespace detail

}  // namespace engine

#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
void SetNextFrame(Coroutine::promise_type& p) {
    p.resumeFrame = Time::frameCount() + 1;
}
}  // namespace

bool Coroutine::await_suspend(Handle parent) {
    Handle child = release();
    child.promise().owner = parent.promise().owner;
    child.resume();
    if (child.done()) {
        child.destroy();
        return false;  // finished without waiting: the parent goes on at once
    }
    parent.promise().child = child;
    parent.promise().wait = Wait::Child;
    return true;
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = Coroutine::Wait::Frame;
    SetNextFrame(h.promise());
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = Coroutine::Wait::Scaled;
    h.promise().until = Time::timeAsDouble() + static_cast<double>(seconds);
    SetNextFrame(h.promise());
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = Coroutine::Wait::Realtime;
    h.promise().until = Time::realtimeAsDouble() + static_cast<double>(seconds);
    SetNextFrame(h.promise());
}

namespace detail {

bool StepCoroutine(Coroutine::Handle h) {
    auto& p = h.promise();
    if (h.done()) return true;
    switch (p.wait) {
        case Coroutine::Wait::Child:
            if (!StepCoroutine(p.child)) return false;
            p.child.destroy();
            p.child = {};
            break;
        case Coroutine::Wait::Frame:
            if (Time::frameCount() < p.resumeFrame) return false;
            break;
        case Coroutine::Wait::Scaled:
            if (Time::frameCount() < p.resumeFrame || Time::timeAsDouble() < p.until - 1e-9) return false;
            break;
        case Coroutine::Wait::Realtime:
            if (Time::frameCount() < p.resumeFrame || Time::realtimeAsDouble() < p.until - 1e-9) return false;
            break;
        case Coroutine::Wait::None:
            break;
    }
    p.wait = Coroutine::Wait::None;
    h.resume();
    return h.done();
}

}  // namespace detail

}  // namespace engine

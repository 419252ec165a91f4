#include "engine/core/Coroutine.h"

#include <mutex>
#include <new>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Free routine frames by size class (64-byte steps up to 2 KiB); bigger ones go to the heap.
// Routines run on the main thread, but the lock keeps a stray one elsewhere safe; frames
// freed after the cache itself has gone (static teardown) go straight back to the heap.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;

// Kept outside the cache so that it can still be read after the cache's destructor has run.
bool g_frameCacheGone = false;

struct FrameCache {
    std::mutex lock;
    std::vector<void*> free[kFrameClasses];
    ~FrameCache() {
        g_frameCacheGone = true;
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};

FrameCache& Frames() {
    static FrameCache cache;
    return cache;
}

// Rounds up to whole steps: 64 bytes give class 1, 65 give class 2. Class 31 ends at 1984 bytes;
// 1985 gives 32, past the last list, and goes to the heap.
std::size_t FrameClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep;
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses || g_frameCacheGone) return ::operator new(size);
    FrameCache& cache = Frames();
    {
        std::lock_guard<std::mutex> hold(cache.lock);
        auto& list = cache.free[c];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
    }
    // Allocates the full class size, so the block can later serve any frame of its class: one made
    // for 100 bytes holds 128.
    return ::operator new(c * kFrameStep);
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses || g_frameCacheGone) {
        ::operator delete(frame);
        return;
    }
    FrameCache& cache = Frames();
    std::lock_guard<std::mutex> hold(cache.lock);
    // push_back may throw when the list has to grow, and nothing may escape a noexcept operator
    // delete.
    try {
        cache.free[c].push_back(frame);
    } catch (...) {
        // No room to cache it: give it back instead. Quietly, since a log line could allocate too.
        ::operator delete(frame);
    }
}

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
    // From here the parent's promise owns the child and destroys it if the parent is freed
    // mid-wait.
    parent.promise().child = child;
    parent.promise().wait = Wait::Child;
    return true;
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = Coroutine::Wait::Frame;
    SetNextFrame(h.promise());
}

// Even a zero wait skips a frame: awaited in frame 10, it resumes in frame 11 at the earliest.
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
            // Cleared because the promise's destructor would otherwise destroy the same child
            // again. The parent then goes on in this same step.
            p.child = {};
            break;
        case Coroutine::Wait::Frame:
            if (Time::frameCount() < p.resumeFrame) return false;
            break;
        case Coroutine::Wait::Scaled:
            // The small slack lets a clock that rounding left just short of the target count as
            // having reached it.
            if (Time::frameCount() < p.resumeFrame || Time::timeAsDouble() < p.until - 1e-9) return false;
            break;
        case Coroutine::Wait::Realtime:
            if (Time::frameCount() < p.resumeFrame || Time::realtimeAsDouble() < p.until - 1e-9) return false;
            break;
        case Coroutine::Wait::None:
            break;
    }
    // Reset before resuming, since the routine records its next wait during resume() and a later
    // reset would erase it.
    p.wait = Coroutine::Wait::None;
    h.resume();
    return h.done();
}

}  // namespace detail

}  // namespace engine

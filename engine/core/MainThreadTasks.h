#pragma once
// Work handed to the main thread from any other thread (an advert network's callbacks, say).
// Post() is safe from every thread; the world runs what was posted once per frame, on the main
// thread, right after the Update pass (before the AfterUpdate hooks), in the order posted.
// Tasks posted while the queue runs wait for the next frame.
#include <cstddef>
#include <functional>

namespace engine {

class MainThreadTasks {
public:
    static void Post(std::function<void()> task);
    // Main thread: runs everything posted so far. Returns how many tasks ran.
    static std::size_t RunPending();
    static std::size_t pendingCount();
    // Drops everything not yet run (World::Reset).
    static void Clear();
};

}  // namespace engine

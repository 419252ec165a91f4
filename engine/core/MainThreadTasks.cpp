/*
 * Holds one process-wide task list behind a mutex; draining and clearing swap it into a local
 * vector, so tasks run and are destroyed with the lock released.
 */
#include "engine/core/MainThreadTasks.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct TaskQueue {
    std::mutex lock;
    std::vector<std::function<void()>> tasks;
};

TaskQueue& Queue() {
    static TaskQueue queue;
    return queue;
}

}  // namespace

void MainThreadTasks::Post(std::function<void()> task) {
    // Calling an empty std::function throws, which would end the batch and lose the tasks after
    // it.
    if (!task) return;
    TaskQueue& q = Queue();
    std::lock_guard<std::mutex> guard(q.lock);
    q.tasks.push_back(std::move(task));
}

std::size_t MainThreadTasks::RunPending() {
    TaskQueue& q = Queue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> guard(q.lock);
        batch.swap(q.tasks);
    }
    // Run outside the lock: a task may post more work, or take locks of its own.
    for (auto& task : batch) task();
    return batch.size();
}

std::size_t MainThreadTasks::pendingCount() {
    TaskQueue& q = Queue();
    std::lock_guard<std::mutex> guard(q.lock);
    return q.tasks.size();
}

void MainThreadTasks::Clear() {
    TaskQueue& q = Queue();
    // Declared outside the locked block so the closures die after the unlock; a captured object's
    // destructor can then call Post() without deadlocking on the non-recursive mutex.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> guard(q.lock);
        dropped.swap(q.tasks);
    }
}

}  // namespace engine

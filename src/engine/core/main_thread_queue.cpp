/*
 * Collects tasks under a mutex and runs them in batches taken out whole.
 */
#include "engine/core/main_thread_queue.hpp"

#include <utility>

namespace vistaloom {

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(task));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // The lock is released before the tasks run, so a task can call Post without deadlock.
        batch.swap(pending);
    }
    for (auto& task : batch) {
        task();
    }
    return static_cast<int>(batch.size());
}

}  // namespace vistaloom

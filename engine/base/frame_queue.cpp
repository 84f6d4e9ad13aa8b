/*
 * A mutex guards the task list, and the tasks run outside it, from a batch swapped out first.
 */
#include "engine/base/frame_queue.h"

namespace zen {

FrameQueue& FrameQueue::instance() {
    static FrameQueue q;
    return q;
}

void FrameQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void FrameQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // The lock is already released, so a task may call post() without deadlocking.
    for (auto& t : batch) t();
}

bool FrameQueue::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

void FrameQueue::clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
}

}  // namespace zen

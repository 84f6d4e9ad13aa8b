#include "engine/backend/posix/worker_thread.h"

#include <utility>

#include "engine/base/frame_queue.h"

namespace zen {

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::run(Job job, Job done) {
    enqueue([job = std::move(job), done = std::move(done)]() mutable {
        job();
        if (done) postToFrameThread(std::move(done));
    });
}

void WorkerThread::offer(Job job) {
    enqueue(std::move(job));
}

void WorkerThread::enqueue(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    wake_.notify_one();
}

void WorkerThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace zen

#pragma once
// Background work on one thread of its own, started with the first job: the
// jobs run there one after another in the order given, and each completion
// goes to the frame thread's queue.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/background_work.h"

namespace zen {

class WorkerThread final : public BackgroundWork {
public:
    WorkerThread() = default;
    // Runs the jobs still queued, then joins the thread.
    ~WorkerThread() override;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void run(Job job, Job done) override;
    void offer(Job job) override;

private:
    void enqueue(Job job);
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace zen

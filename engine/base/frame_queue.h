#pragma once
// Work handed to the frame thread from elsewhere (the image loader's
// completions) or deferred to a later frame (platform answers). The frame
// loop runs the queued tasks once per frame, after actions and before drawing.

#include <functional>
#include <mutex>
#include <vector>

namespace zen {

class FrameQueue {
public:
    static FrameQueue& instance();

    // Thread-safe. Tasks run in the order they were posted.
    void post(std::function<void()> task);
    // Runs every task posted before this call; tasks posted by those tasks
    // wait for the next frame.
    void runPending();
    bool empty() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

inline void postToFrameThread(std::function<void()> task) {
    FrameQueue::instance().post(std::move(task));
}

}  // namespace zen

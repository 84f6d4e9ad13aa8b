#include "engine/base/background_work.h"

#include <utility>

#include "engine/base/frame_queue.h"

namespace zen {
namespace {

BackgroundWork*& installed() {
    static BackgroundWork* work = nullptr;
    return work;
}

}  // namespace

void InlineWork::run(Job job, Job done) {
    postToFrameThread([job = std::move(job), done = std::move(done)] {
        job();
        if (done) done();
    });
}

void InlineWork::offer(Job) {}

BackgroundWork& backgroundWork() {
    // Never destroyed: caches let go of their work during static destruction.
    static auto* inlineWork = new InlineWork;
    BackgroundWork* work = installed();
    return work ? *work : *inlineWork;
}

BackgroundWork* installBackgroundWork(BackgroundWork* work) {
    return std::exchange(installed(), work);
}

}  // namespace zen

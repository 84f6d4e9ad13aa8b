#include "engine/base/background_work.h"

#include <utility>

#include "engine/base/frame_queue.h"
#include "engine/base/service_slot.h"

namespace zen {
namespace {

// Caches let go of their work during static destruction: the slot's
// fallback outlives them.
constinit ServiceSlot<BackgroundWork, InlineWork> installedWork;

}  // namespace

void InlineWork::run(Job job, Job done) {
    postToFrameThread([job = std::move(job), done = std::move(done)] {
        job();
        if (done) done();
    });
}

void InlineWork::offer(Job) {}

BackgroundWork& backgroundWork() {
    return installedWork.get();
}

BackgroundWork* installBackgroundWork(BackgroundWork* work) {
    return installedWork.install(work);
}

}  // namespace zen

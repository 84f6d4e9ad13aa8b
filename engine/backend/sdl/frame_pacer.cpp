#include "engine/backend/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace zen {

FramePacer::FramePacer(double intervalSeconds, double maxStepSeconds)
    : interval_(intervalSeconds > 0 ? intervalSeconds : 1.0 / 60.0), maxStep_(maxStepSeconds) {}

void FramePacer::setInterval(double seconds) {
    if (seconds > 0) interval_ = Seconds(seconds);
}

double FramePacer::frameStarted(Clock::time_point now) {
    const auto step = std::chrono::duration_cast<Clock::duration>(interval_);
    if (!started_) {
        started_ = true;
        lastStart_ = now;
        deadline_ = now + step;
        return interval_.count();
    }
    const double dt = std::clamp(Seconds(now - lastStart_).count(), 0.0, maxStep_.count());
    lastStart_ = now;
    // `deadline_` is when this frame was due; the next is due one step later
    // unless we are already past that too.
    deadline_ += step;
    if (deadline_ <= now) deadline_ = now + step;
    return dt;
}

void FramePacer::waitUntil(Clock::time_point deadline) {
    // A thread's sleeps may end up to its timer slack late (50 µs by
    // default), on top of the wake-up itself. With the slack at its minimum
    // a sleep ends within a few tens of µs, so a short spin is enough: the
    // spin is the part of the wait that costs CPU.
#ifdef __linux__
    static thread_local const bool tightTimers = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    const auto spin = std::chrono::microseconds(tightTimers ? 250 : 1000);
#else
    const auto spin = std::chrono::microseconds(1000);
#endif
    const auto now = Clock::now();
    if (deadline - now > spin) std::this_thread::sleep_for(deadline - now - spin);
    while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace zen

#include "engine/backend/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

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
    constexpr auto kSpin = std::chrono::microseconds(1500);
    const auto now = Clock::now();
    if (deadline - now > kSpin) std::this_thread::sleep_for(deadline - now - kSpin);
    while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace zen

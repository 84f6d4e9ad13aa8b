#include "engine/backend/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

#include <type_traits>

#ifdef __linux__
#include <sys/prctl.h>

#include <cerrno>
#include <ctime>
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
#ifdef __linux__
    // A thread's sleeps may end up to its timer slack late (50 µs by
    // default), on top of the wake-up itself. With the slack at its minimum
    // a sleep until the deadline itself (absolute, so a signal or a late
    // start does not move it) ends within a few tens of µs: no spin, no CPU.
    static thread_local const bool tightTimers = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    static_assert(std::is_same_v<Clock, std::chrono::steady_clock>, "steady_clock is CLOCK_MONOTONIC");
    if (tightTimers) {
        const auto since = deadline.time_since_epoch();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
        timespec at{};
        at.tv_sec = static_cast<time_t>(seconds.count());
        at.tv_nsec =
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
        return;
    }
#endif
    // Elsewhere sleep alone wakes up late by a scheduler tick: sleep until
    // close to the deadline, then spin the rest.
    const auto spin = std::chrono::microseconds(1000);
    const auto now = Clock::now();
    if (deadline - now > spin) std::this_thread::sleep_for(deadline - now - spin);
    while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace zen

#pragma once
// Frame pacing by deadlines. Each frame is due one interval after the
// previous frame was due, not after it ended, so late wake-ups do not add up
// (sleeping a fixed 33 ms per frame drifts by half a second every ten).
// After a stall longer than a frame the schedule restarts from now instead of
// rushing frames to catch up. The dt handed to the engine is the time measured
// between frame starts, clamped so one long stall (a debugger, a dragged
// window) does not become one giant step.

#include <chrono>

namespace zen {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double intervalSeconds = 1.0 / 30.0, double maxStepSeconds = 0.1);

    // A new interval applies from the next deadline on.
    void setInterval(double seconds);
    double interval() const { return interval_.count(); }

    // Marks the start of a frame at `now`; returns the dt for this frame in
    // seconds. The first frame after construction or restart() gets one interval.
    double frameStarted(Clock::time_point now);
    // When the next frame is due.
    Clock::time_point deadline() const { return deadline_; }
    // Forgets the schedule (coming back from the background).
    void restart() { started_ = false; }

    // Sleeps until `deadline`: on Linux one absolute sleep with the thread's
    // timer slack at its minimum; elsewhere a sleep until a millisecond
    // before, then a spin (sleep alone wakes up late by a scheduler tick).
    static void waitUntil(Clock::time_point deadline);

private:
    using Seconds = std::chrono::duration<double>;
    Seconds interval_;
    Seconds maxStep_;
    bool started_ = false;
    Clock::time_point lastStart_{};
    Clock::time_point deadline_{};
};

}  // namespace zen

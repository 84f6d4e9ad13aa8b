// The pacing schedule on a made-up timeline: no real clock, no sleeping.

#include "engine/backend/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

Clock::time_point t0() {
    return Clock::time_point(std::chrono::seconds(1000));
}

TEST(FramePacer, DeadlinesDoNotDriftWhenWakeUpsAreLate) {
    FramePacer pacer(1.0 / 30.0);
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30.0));
    Clock::time_point now = t0();
    EXPECT_DOUBLE_EQ(pacer.frameStarted(now), 1.0 / 30.0);
    const Clock::time_point first = pacer.deadline();
    double total = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        now = pacer.deadline() + microseconds(100 + (frame * 37) % 900);  // woke up 0.1–1 ms late
        total += pacer.frameStarted(now);
        EXPECT_EQ(pacer.deadline(), first + step * frame) << frame;
    }
    // Ten seconds of frames measure ten seconds, give or take the last wake-up.
    EXPECT_NEAR(total, 10.0, 0.002);
}

TEST(FramePacer, LongStallIsClampedAndRestartsTheSchedule) {
    FramePacer pacer(1.0 / 30.0, 0.1);
    pacer.frameStarted(t0());
    const Clock::time_point late = t0() + milliseconds(2000);
    EXPECT_DOUBLE_EQ(pacer.frameStarted(late), 0.1);
    // Not a burst of sixty frames to catch up: the next one is one interval away.
    EXPECT_GT(pacer.deadline(), late);
    EXPECT_LE(pacer.deadline() - late, milliseconds(34));
}

TEST(FramePacer, ShortOverrunKeepsTheScheduleAndDtIsMeasured) {
    FramePacer pacer(0.025);
    pacer.frameStarted(t0());
    const Clock::time_point due = pacer.deadline();
    EXPECT_NEAR(pacer.frameStarted(due + milliseconds(10)), 0.035, 1e-9);  // a frame ran 10 ms over
    EXPECT_EQ(pacer.deadline(), due + milliseconds(25));                   // the next waits only 15 ms
}

TEST(FramePacer, RestartAndIntervalChange) {
    FramePacer pacer(1.0 / 30.0);
    pacer.frameStarted(t0());
    pacer.setInterval(0.5);
    pacer.setInterval(0);  // ignored
    EXPECT_DOUBLE_EQ(pacer.interval(), 0.5);
    pacer.restart();
    EXPECT_DOUBLE_EQ(pacer.frameStarted(t0() + std::chrono::seconds(30)), 0.5);  // back from background
    EXPECT_EQ(pacer.deadline(), t0() + std::chrono::seconds(30) + milliseconds(500));
}

}  // namespace
}  // namespace zen

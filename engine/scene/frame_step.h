#pragma once
// The dt a host's frame runs with, from the time it measured. A frame that
// came on time, within kOnTime of the interval, steps by exactly the
// interval: the wake-up's jitter is no part of the game's time (the hosts
// pace frames by deadlines, so it evens out), and a recorded round then
// stores no duration for most of its frames (docs/replays.md). A late or
// early frame keeps what was measured.

namespace zen {

inline constexpr double kOnTime = 0.005;  // seconds

inline float steadyFrameStep(double measured, double interval) {
    const double off = measured - interval;
    return static_cast<float>(off > -kOnTime && off < kOnTime ? interval : measured);
}

}  // namespace zen

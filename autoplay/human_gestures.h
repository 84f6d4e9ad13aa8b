#pragma once
// The bot's hands in its human style: gestures with the timing real thumbs
// have on a touch screen. A touch screen reports at about 60 Hz while the
// game steps at 30 Hz, so every gesture is planned on a timeline of such
// touch ticks, and a frame delivers all the ticks that fell into it: a
// flick's first moves often arrive with its down, and a tap's down and up
// may share a frame.
//
//  - tap: the thumb lands near the target's centre (inside the column) and
//    lifts one to five ticks later;
//  - flick: it lands on the knob, moves at every tick, fast at first, to a
//    little past the end the arrow points at (three to six moves), and lifts;
//  - now and then (`strayChance`) the thumb lifts a little outside its
//    column, on the side of the screen's middle, as thumbs slip off.
//
// Deterministic: every draw comes from the generator passed in, one draw per
// statement.

#include <cstdint>
#include <vector>

#include "autoplay/column_view.h"
#include "engine/base/geometry.h"
#include "engine/scene/engine_random.h"

namespace autoplay {

struct HumanTiming {
    double touchRate = 60.0;  // touch reports a second
    // Reaction to a new target, uniform, in seconds.
    double reactionLow = 0.15, reactionHigh = 0.30;
    // When both columns show a new target in the same frame: the chance
    // that both thumbs land at the same tick (in either order).
    double pairChance = 0.5;
    // The chance that a thumb lifts a little outside its column.
    double strayChance = 0.15;
};

struct TimedTouch {
    enum class Phase { Down, Move, Up } phase;
    zen::Vec2 at;
    std::int64_t tick;  // on the touch timeline
};

// Touch ticks in a frame of `frameSeconds` (at least one).
std::int64_t ticksPerFrame(const HumanTiming& timing, double frameSeconds);
// A reaction time in ticks.
std::int64_t reactionTicks(const HumanTiming& timing, zen::EngineRandom& random);

// The gesture that answers the column's target, its down at `tick`.
std::vector<TimedTouch> planTap(const ColumnView& view, std::int64_t tick, const HumanTiming& timing,
                                zen::EngineRandom& random);
std::vector<TimedTouch> planFlick(const ColumnView& view, std::int64_t tick, const HumanTiming& timing,
                                  zen::EngineRandom& random);

}  // namespace autoplay

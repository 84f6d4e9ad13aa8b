#include "autoplay/human_gestures.h"

#include <algorithm>
#include <cmath>

#include "autoplay/aim.h"

namespace autoplay {
namespace {

// A flick ends this far past the end of the track.
constexpr float kOvershootLow = 6.0f, kOvershootHigh = 30.0f;
// A stray lift lands this far outside the column.
constexpr float kStrayLow = 2.0f, kStrayHigh = 12.0f;
// The middle of the 800-point-wide screen.
constexpr float kScreenMiddle = 400.0f;

float uniform(zen::EngineRandom& random, float low, float high) {
    return low + (high - low) * random.unit();
}

// Where the thumb lifts: where it is, or now and then a little outside the
// column, toward the screen's middle (the columns stand at its edges).
zen::Vec2 liftPoint(const ColumnView& view, zen::Vec2 at, const HumanTiming& timing,
                    zen::EngineRandom& random) {
    if (random.unit() >= static_cast<float>(timing.strayChance)) return at;
    const float by = uniform(random, kStrayLow, kStrayHigh);
    const bool leftHalf = view.area.midX() < kScreenMiddle;
    at.x = leftHalf ? view.area.maxX() + by : view.area.minX() - by;
    return wholePoints(at);
}

}  // namespace

std::int64_t ticksPerFrame(const HumanTiming& timing, double frameSeconds) {
    return std::max<std::int64_t>(1, std::lround(frameSeconds * timing.touchRate));
}

std::int64_t reactionTicks(const HumanTiming& timing, zen::EngineRandom& random) {
    const double seconds =
        timing.reactionLow + (timing.reactionHigh - timing.reactionLow) * static_cast<double>(random.unit());
    return std::max<std::int64_t>(1, std::lround(seconds * timing.touchRate));
}

std::vector<TimedTouch> planTap(const ColumnView& view, std::int64_t tick, const HumanTiming& timing,
                                zen::EngineRandom& random) {
    const float dx = uniform(random, -kTapScatter, kTapScatter);
    const float dy = uniform(random, -kTapScatter, kTapScatter);
    zen::Vec2 at = view.target + zen::Vec2(dx, dy);
    at.x = insideColumn(view, at.x);
    at = wholePoints(at);
    const std::int64_t hold = 1 + static_cast<std::int64_t>(random.next() % 5u);
    const zen::Vec2 lift = liftPoint(view, at, timing, random);
    return {{TimedTouch::Phase::Down, at, tick}, {TimedTouch::Phase::Up, lift, tick + hold}};
}

std::vector<TimedTouch> planFlick(const ColumnView& view, std::int64_t tick, const HumanTiming& timing,
                                  zen::EngineRandom& random) {
    const float grabY = view.knobSize.height * 0.25f;
    const float dx = uniform(random, -kGrabScatter, kGrabScatter);
    const float dy = uniform(random, -grabY, grabY);
    zen::Vec2 start = view.knob + zen::Vec2(dx, dy);
    start.x = insideColumn(view, start.x);
    start = wholePoints(start);
    const float overshoot = uniform(random, kOvershootLow, kOvershootHigh);
    const float endY = view.arrowUp ? view.trackTop + overshoot : view.trackBottom - overshoot;
    const int moves = 3 + static_cast<int>(random.next() % 4u);

    std::vector<TimedTouch> out{{TimedTouch::Phase::Down, start, tick}};
    zen::Vec2 at = start;
    for (int i = 1; i <= moves; ++i) {
        // Fast at first, slowing toward the end, as a flick does.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        const float eased = t * (2.0f - t);
        const float wobble = uniform(random, -kDragWobble, kDragWobble);
        at = wholePoints({insideColumn(view, start.x + wobble), start.y + (endY - start.y) * eased});
        out.push_back({TimedTouch::Phase::Move, at, tick + i});
    }
    const std::int64_t rest = static_cast<std::int64_t>(random.next() % 2u);
    out.push_back({TimedTouch::Phase::Up, liftPoint(view, at, timing, random), tick + moves + 1 + rest});
    return out;
}

}  // namespace autoplay

/*
 * Bends the progress of an inner action: starts and stops are passed on to it, and update hands it
 * the curved progress.
 */
#include "engine/scene/action_ease.h"

#include <cassert>

#include "engine/base/log.h"
#include "engine/scene/action_interval.h"

namespace zen {

EaseBackOut::EaseBackOut(ActionInterval* inner) : ActionInterval(inner->duration()), inner_(inner) {}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    assert(inner && "EaseBackOut of a null action");
    if (!inner) {
        log("EaseBackOut: null action replaced by an empty delay");
        inner = DelayTime::create(0.0f);
    }
    return autoreleased<EaseBackOut>(inner);
}

float EaseBackOut::curve(float t) {
    // The usual overshoot constant: about 10 % past the goal at t ≈ 0.57.
    constexpr float kOvershoot = 1.70158f;
    // Shifted so the curve ends exactly at 1: t = 0 gives 0, t = 0.5 about 1.088, t = 1 gives 1.
    const float u = t - 1.0f;
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

void EaseBackOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseBackOut::stop() {
    // The inner action goes first, while target_ still tells whether this one was started.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void EaseBackOut::update(float t) {
    inner_->update(curve(t));
}

}  // namespace zen

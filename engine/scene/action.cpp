/*
 * Turns frame time into progress: an interval passes its elapsed fraction to update and returns
 * the time past its end, while an instant runs execute() once and returns all of dt.
 */
#include "engine/scene/action.h"

#include <algorithm>

#include "engine/scene/director.h"

namespace zen {

double ActionInterval::elapsed() const {
    // While the action runs, the manager's record may be ahead of elapsed_.
    if (target_) Director::instance().actionManager().writeBackTimes(*target_);
    return elapsed_;
}

double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    const double duration = static_cast<double>(duration_);
    // The last update gets exactly 1, whatever the sum came to. Ending within the epsilon before
    // the duration leaves 0 over, not a negative time.
    if (elapsed_ + kTimeEpsilon >= duration) {
        done_ = true;
        update(1.0f);
        return std::max(0.0, elapsed_ - duration);
    }
    update(static_cast<float>(elapsed_ * inverseDuration_));
    return 0.0;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double ActionInstant::advance(double dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

}  // namespace zen

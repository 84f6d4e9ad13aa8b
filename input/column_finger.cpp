#include "input/column_finger.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"

namespace input {
namespace {

zen::TouchDispatcher& touches() {
    return zen::Director::instance().touchDispatcher();
}

}  // namespace

void ColumnFinger::press(bool down, const autoplay::ColumnView* view) {
    if (down) {
        if (++presses_ == 1 && owner_ == Owner::None && view) land(Owner::Press, *view);
        return;
    }
    if (presses_ == 0) return;
    if (--presses_ == 0 && owner_ == Owner::Press) lift();
}

void ColumnFinger::stick(zen::Vec2 deflection, const autoplay::ColumnView* view) {
    stick_ = deflection;
    const float amount = std::hypot(deflection.x, deflection.y);
    if (!stickPushed_ && amount >= tuning_.stickOn) {
        stickPushed_ = true;
        if (owner_ == Owner::None && view) land(Owner::Stick, *view);
    } else if (stickPushed_ && amount < tuning_.stickOff) {
        stickPushed_ = false;
        if (owner_ == Owner::Stick) lift();
    }
}

void ColumnFinger::land(Owner owner, const autoplay::ColumnView& view) {
    owner_ = owner;
    layer_ = view.layer;
    kind_ = view.kind;
    if (kind_ == autoplay::ColumnView::Kind::Tap) {
        at_ = view.target;
    } else {
        minY_ = view.trackBottom + view.knobSize.height * 0.5f;
        maxY_ = std::max(minY_, view.trackTop - view.knobSize.height * 0.5f);
        at_ = view.knob;
        caughtY_ = std::clamp(view.knob.y, minY_, maxY_);
        // A thumb drags the knob away from the end it rests on; caught
        // between the ends, toward the one the arrow shows.
        if (caughtY_ <= minY_)
            goalY_ = maxY_;
        else if (caughtY_ >= maxY_)
            goalY_ = minY_;
        else if (view.targetShown)
            goalY_ = view.arrowUp ? maxY_ : minY_;
        else
            goalY_ = caughtY_ - minY_ > maxY_ - caughtY_ ? minY_ : maxY_;
    }
    touches().touchBegan(id_, at_);
}

void ColumnFinger::lift() {
    if (owner_ != Owner::None) touches().touchEnded(id_, at_);
    owner_ = Owner::None;
    layer_ = nullptr;
}

void ColumnFinger::moveTo(zen::Vec2 at) {
    if (at == at_) return;
    at_ = at;
    touches().touchMoved(id_, at_);
}

float ColumnFinger::stickAlongTrack() const {
    const float up = -stick_.y;  // pads report down as positive
    const float span = std::max(tuning_.stickFull - tuning_.stickDead, 0.01f);
    const float t = std::clamp((std::abs(up) - tuning_.stickDead) / span, 0.0f, 1.0f);
    const float end = up > 0 ? maxY_ : minY_;
    return caughtY_ + (end - caughtY_) * t;
}

void ColumnFinger::endOfFrame(const autoplay::ColumnView* view, float dt) {
    if (owner_ == Owner::None) return;
    if (!view || view->layer != layer_) {
        lift();
        return;
    }
    if (kind_ != autoplay::ColumnView::Kind::Slide) return;
    if (owner_ == Owner::Press) {
        const float step = (maxY_ - minY_) / std::max(tuning_.slideSeconds, 0.01f) * dt;
        const float y = at_.y < goalY_ ? std::min(at_.y + step, goalY_) : std::max(at_.y - step, goalY_);
        moveTo({at_.x, y});
    } else {
        moveTo({at_.x, stickAlongTrack()});
    }
}

void ColumnFinger::release() {
    lift();
    presses_ = 0;
    stickPushed_ = false;
    stick_ = {};
}

}  // namespace input

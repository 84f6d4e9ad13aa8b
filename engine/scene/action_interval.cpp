#include "engine/scene/action_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace zen {

MoveTo* MoveTo::create(float duration, Vec2 to) { return pooled(new MoveTo(duration, to)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}

void MoveTo::update(float t) { target_->setPosition(from_ + (to_ - from_) * t); }

MoveBy* MoveBy::create(float duration, Vec2 delta) { return pooled(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}

void MoveBy::update(float t) { target_->setPosition(from_ + delta_ * t); }

ScaleTo* ScaleTo::create(float duration, float scale) {
    return pooled(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return pooled(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return pooled(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(float t) {
    const float from = from_;
    const float value = from + (static_cast<float>(to_) - from) * t;
    // Rounded half up; the clamp keeps eased overshoot in range.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f));
}

FadeIn* FadeIn::create(float duration) { return pooled(new FadeIn(duration)); }

FadeOut* FadeOut::create(float duration) { return pooled(new FadeOut(duration)); }

DelayTime* DelayTime::create(float duration) { return pooled(new DelayTime(duration)); }

}  // namespace zen

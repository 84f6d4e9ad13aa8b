#include "engine/scene/action_interval.h"

#include "engine/scene/action_leaf.h"

namespace zen {

MoveTo* MoveTo::create(float duration, Vec2 to) {
    return autoreleased<MoveTo>(duration, to);
}

bool MoveTo::describeDrive(ActionDriveBuilder& drive) {
    return describeLeaf(*this, drive);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased<MoveBy>(duration, delta);
}

bool MoveBy::describeDrive(ActionDriveBuilder& drive) {
    return describeLeaf(*this, drive);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::describeDrive(ActionDriveBuilder& drive) {
    return describeLeaf(*this, drive);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::describeDrive(ActionDriveBuilder& drive) {
    return describeLeaf(*this, drive);
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased<FadeIn>(duration);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased<FadeOut>(duration);
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased<DelayTime>(duration);
}

bool DelayTime::describeDrive(ActionDriveBuilder& drive) {
    return describeLeaf(*this, drive);
}

}  // namespace zen

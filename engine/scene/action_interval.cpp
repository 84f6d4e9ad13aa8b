/*
 * Creates the basic timed actions and lets them offer themselves as the leaf of a drive record.
 * Each describeDrive either declines, which sends the action manager through the objects, or has
 * describeKnown fill in the record.
 */
#include "engine/scene/action_interval.h"

#include <typeinfo>

#include "engine/scene/action_drive.h"
#include "engine/scene/node.h"

namespace zen {

MoveTo* MoveTo::create(float duration, Vec2 to) {
    return autoreleased<MoveTo>(duration, to);
}

bool MoveTo::describeDrive(ActionDriveBuilder& drive) {
    // The exact type is needed: a derived class may have its own update, which stepping from the
    // record would bypass. A finished action has nothing left to advance.
    if (done_ || typeid(*this) != typeid(MoveTo)) return false;
    describeKnown(drive);
    return true;
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased<MoveBy>(duration, delta);
}

bool MoveBy::describeDrive(ActionDriveBuilder& drive) {
    if (done_ || typeid(*this) != typeid(MoveBy)) return false;
    describeKnown(drive);
    return true;
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::describeDrive(ActionDriveBuilder& drive) {
    if (done_ || typeid(*this) != typeid(ScaleTo)) return false;
    describeKnown(drive);
    return true;
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::describeDrive(ActionDriveBuilder& drive) {
    const std::type_info& type = typeid(*this);
    // FadeIn and FadeOut share this description, so they are accepted by name; any other derived
    // class is declined.
    if (done_ || (type != typeid(FadeTo) && type != typeid(FadeIn) && type != typeid(FadeOut))) return false;
    describeKnown(drive);
    return true;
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
    // A delay is described as well, so a sequence waiting in one can still be stepped from its
    // record.
    if (done_ || typeid(*this) != typeid(DelayTime)) return false;
    describeKnown(drive);
    return true;
}

}  // namespace zen

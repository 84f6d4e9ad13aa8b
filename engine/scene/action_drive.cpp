#include "engine/scene/action_drive.h"

namespace zen {

bool ActionDriveBuilder::describe(Action& action) {
    drive_.kind = ActionDrive::Kind::None;
    drive_.hasOuter = false;
    links_ = {};
    if (describePart(action)) return true;
    drive_.kind = ActionDrive::Kind::None;
    return false;
}

bool ActionDriveBuilder::describePart(Action& part) { return part.describeDrive(*this); }

bool ActionDriveBuilder::addOuter(ActionInterval& outer) {
    // One level keeps the record small; deeper chains step through the objects.
    if (drive_.hasOuter) return false;
    drive_.hasOuter = true;
    drive_.outerElapsed = outer.elapsed_;
    links_.outer = &outer;
    return true;
}

void ActionDriveBuilder::setLeaf(ActionDrive::Kind kind, ActionInterval& leaf, float p0, float p1,
                                 float p2, float p3) {
    drive_.kind = kind;
    drive_.duration = leaf.duration_;
    drive_.elapsed = leaf.elapsed_;
    drive_.inverseDuration = leaf.inverseDuration_;
    drive_.p[0] = p0;
    drive_.p[1] = p1;
    drive_.p[2] = p2;
    drive_.p[3] = p3;
    links_.leaf = &leaf;
}

void ActionDriveLinks::writeBack(const ActionDrive& drive) const {
    leaf->elapsed_ = drive.elapsed;
    if (drive.hasOuter) outer->elapsed_ = drive.outerElapsed;
}

}  // namespace zen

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

void ActionDriveLinks::writeBack(const ActionDrive& drive) const {
    leaf->elapsed_ = drive.elapsed;
    if (drive.hasOuter) outer->elapsed_ = drive.outerElapsed;
}

}  // namespace zen

/*
 * Fills a record from an action's own description; if the action declines, the record stays
 * inactive.
 */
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

}  // namespace zen

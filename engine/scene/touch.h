#pragma once
// One finger on the screen, from touch-down to touch-up. Locations are in
// design points, world space (origin bottom-left, y up).

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace zen {

class Touch : public Object {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int id() const { return id_; }
    Vec2 location() const { return location_; }
    // Where the touch was before its latest move (its start before any move).
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }

    // Called by the dispatcher.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace zen

#pragma once
// The frame's autorelease pool: holds one reference of every object that was
// autoreleased during the frame and drops them all when drained, at the end
// of the frame.

#include <vector>

#include "engine/base/object.h"

namespace zen {

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Object* object);
    // Releases everything added so far. Objects autoreleased while draining
    // (a destructor that autoreleases) go to the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref<Object>> objects_;
};

}  // namespace zen

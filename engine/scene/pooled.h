#pragma once
// The engine's creation idiom: `create` functions return objects whose first
// reference belongs to this frame's autorelease pool.

namespace zen {

template <class T>
T* pooled(T* fresh) {
    fresh->autorelease();
    return fresh;
}

}  // namespace zen

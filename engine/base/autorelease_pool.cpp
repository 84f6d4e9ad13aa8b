#include "engine/base/autorelease_pool.h"

#include "engine/base/object.h"

namespace zen {

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Object* object) {
    objects_.push_back(Ref<Object>::adopt(object));
}

void AutoreleasePool::drain() {
    std::vector<Ref<Object>> batch;
    batch.swap(objects_);
    // In the order they came, one at a time.
    for (Ref<Object>& o : batch) o.reset();
}

}  // namespace zen

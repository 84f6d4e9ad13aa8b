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

void AutoreleasePool::add(Object* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Object*> batch;
    batch.swap(objects_);
    for (Object* o : batch) o->release();
}

}  // namespace zen

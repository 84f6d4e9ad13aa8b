#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace zen {

Scene::Scene() {
    setContentSize(Director::instance().winSize());
    setAnchorPoint({0.5f, 0.5f});
    setPositionIgnoresAnchor(true);
}

}  // namespace zen

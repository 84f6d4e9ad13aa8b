#include "engine/scene/layer.h"

#include "engine/scene/director.h"

namespace zen {

Layer::Layer() {
    setContentSize(Director::instance().winSize());
    setAnchorPoint({0.5f, 0.5f});
    setPositionIgnoresAnchor(true);
}

}  // namespace zen

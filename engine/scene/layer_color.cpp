#include "engine/scene/layer_color.h"

namespace zen {

LayerColor::LayerColor(Color4B color) {
    setFillColor(color);
}

LayerColor::LayerColor(Color4B color, float width, float height) {
    setFillColor(color);
    setContentSize({width, height});
}

LayerColor* LayerColor::create(Color4B color) {
    return autoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return autoreleased<LayerColor>(color, width, height);
}

void LayerColor::setFillColor(Color4B color) {
    noteSceneChange();
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

// Under an opacity-cascading parent displayed at 128, a fill alpha of 128 gives (128·128 + 127) /
// 255 = 64.
Color4B LayerColor::displayedFillColor() const {
    const Color3B c = displayedColor();
    return {c.r, c.g, c.b, displayedOpacity()};
}

}  // namespace zen

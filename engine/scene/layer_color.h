#pragma once
// A layer filled with one colour. The colour's alpha is the node's opacity,
// so fades act on it.

#include "engine/base/color.h"
#include "engine/scene/layer.h"

namespace zen {

class LayerColor : public Layer {
public:
    explicit LayerColor(Color4B color);
    LayerColor(Color4B color, float width, float height);
    // Design size.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }

    // rgb from the node colour, alpha from its opacity.
    Color4B fillColor() const { return {color().r, color().g, color().b, opacity()}; }
    void setFillColor(Color4B color);
    // As drawn: displayed colour and opacity.
    Color4B displayedFillColor() const;

protected:
    ~LayerColor() override = default;
};

}  // namespace zen

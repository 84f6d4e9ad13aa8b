#pragma once
// How the engine's own node kinds become triangles. Each appends to the
// context's draw list, placed by the node's world transform and tinted by
// the context's current colour.

#include "engine/base/geometry.h"

namespace zen {

class DrawContext;
class LabelBMFont;
class LayerColor;
class Scale9Sprite;
class Sprite;

void drawSprite(DrawContext& context, const Sprite& sprite, const Affine& world);
void drawScale9Sprite(DrawContext& context, const Scale9Sprite& sprite, const Affine& world);
void drawBitmapLabel(DrawContext& context, const LabelBMFont& label, const Affine& world);
void drawLayerColor(DrawContext& context, const LayerColor& layer, const Affine& world);

}  // namespace zen

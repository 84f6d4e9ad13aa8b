#include "engine/assets/sprite_frame.h"

#include <cassert>

namespace zen {

SpriteFrame::SpriteFrame(Ref<Texture> texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(std::move(texture)),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize.width > 0 || originalSize.height > 0 ? originalSize : rect.size) {
    assert(texture_ && "a sprite frame needs a texture");
}

Ref<SpriteFrame> SpriteFrame::createWithTexture(Ref<Texture> texture) {
    const Rect whole({0, 0}, texture->contentSize());
    return make<SpriteFrame>(std::move(texture), whole);
}

Rect SpriteFrame::textureRegion() const {
    if (!rotated_) return rect_;
    // A 30x50 sprite stored rotated covers 50 across and 30 down from the same origin.
    return {rect_.origin, Size(rect_.size.height, rect_.size.width)};
}

}  // namespace zen

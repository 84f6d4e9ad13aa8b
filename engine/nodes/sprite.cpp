#include "engine/nodes/sprite.h"

#include <cmath>

#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"

namespace zen {

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::create() {
    return autoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->initWithFile(file);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* s = create();
    s->setSpriteFrame(frameName);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    s->initWithTexture(texture);
    return s;
}

void Sprite::initWithFile(const std::string& file) {
    initWithTexture(TextureCache::instance().addImage(file));
    // Must follow initWithTexture, which sets the name to the texture's own path.
    sourceName_ = file;
}

void Sprite::initWithTexture(Texture* texture) {
    frame_.reset();
    sourceName_ = texture ? texture->path() : std::string();
    setTexture(texture);
}

void Sprite::setTexture(Texture* texture) {
    texture_ = Ref<Texture>(texture);
    const Size size = texture ? texture->contentSize() : Size();
    setTextureRect(Rect({0, 0}, size), false, size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame leaves the sprite showing what it did before.
    if (!frame) return;
    // Hold the new frame before dropping the old one: they may be the same.
    Ref<SpriteFrame> keep(frame);
    frame_ = keep;
    sourceName_ = frame->name();
    texture_ = Ref<Texture>(frame->texture());
    setTextureRect(frame->rect(), frame->rotated(), frame->originalSize(), frame->offset());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(frameName));
}

bool Sprite::isPlaceholder() const {
    return texture_ && texture_->isPlaceholder();
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    setTextureRect(rect, rotated, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize, Vec2 offset) {
    noteSceneChange();
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
    // The trimmed piece is centred in the untrimmed box, then moved by the
    // offset (y up, like node space).
    offsetPosition_ = Vec2(offset.x + (untrimmedSize.width - rect.size.width) * 0.5f,
                           offset.y + (untrimmedSize.height - rect.size.height) * 0.5f);
}

void Sprite::setFlippedX(bool flipped) {
    // Negating only on a change keeps the scale's magnitude and makes repeated calls harmless.
    if (flipped != isFlippedX()) setScaleX(-scaleX());
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped != isFlippedY()) setScaleY(-scaleY());
}

SpriteQuad Sprite::quad() const {
    SpriteQuad q;
    const float x0 = offsetPosition_.x, y0 = offsetPosition_.y;
    const float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
    q.position = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x1, y1)};

    // A divisor of 1 keeps the division defined when there is no texture or it has no pixels.
    const float tw =
        texture_ && texture_->pixelsWide() > 0 ? static_cast<float>(texture_->pixelsWide()) : 1.0f;
    const float th =
        texture_ && texture_->pixelsHigh() > 0 ? static_cast<float>(texture_->pixelsHigh()) : 1.0f;
    if (!rotated_) {
        const float l = rect_.minX() / tw, r = rect_.maxX() / tw;
        const float t = rect_.minY() / th, b = rect_.maxY() / th;
        // Texture y runs down and node y runs up, so the bottom corners take the rect's largest y.
        q.uv = {Vec2(l, b), Vec2(r, b), Vec2(l, t), Vec2(r, t)};
    } else {
        // Stored turned 90 degrees clockwise: the sprite's top edge is the
        // region's right edge, its left edge the region's top.
        const float l = rect_.minX() / tw, r = (rect_.minX() + rect_.size.height) / tw;
        // The rect's size is as shown, so width and height swap in the texture: a 30 x 50 rect at
        // (10, 20) covers x 10 to 60 and y 20 to 50.
        const float t = rect_.minY() / th, b = (rect_.minY() + rect_.size.width) / th;
        q.uv = {Vec2(l, t), Vec2(l, b), Vec2(r, t), Vec2(r, b)};
    }
    return q;
}

}  // namespace zen

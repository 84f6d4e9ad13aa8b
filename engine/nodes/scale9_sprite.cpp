#include "engine/nodes/scale9_sprite.h"

#include <algorithm>

#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"

namespace zen {
namespace {

EdgeInsets defaultInsets(Size s) {
    return {s.width / 3, s.height / 3, s.width / 3, s.height / 3};
}

// Caps wider than the frame would cut slices of negative size.
EdgeInsets fitted(EdgeInsets in, Size s) {
    in.left = std::clamp(in.left, 0.0f, s.width);
    in.right = std::clamp(in.right, 0.0f, s.width - in.left);
    in.top = std::clamp(in.top, 0.0f, s.height);
    in.bottom = std::clamp(in.bottom, 0.0f, s.height - in.top);
    return in;
}

// Three spans along one axis: fixed caps, stretched middle; caps shrink in
// proportion when the total is too small for them.
std::array<float, 3> spans(float first, float last, float total) {
    const float caps = first + last;
    if (caps > total && caps > 0) {
        const float k = total / caps;
        return {first * k, 0.0f, last * k};
    }
    return {first, total - caps, last};
}

// A rect in the frame's own pixels (top-left origin, as shown) into texture
// pixels, turning it the way the packer turned the frame.
Rect toTexture(const SpriteFrame& f, const Rect& local) {
    const Rect& r = f.rect();
    if (!f.rotated())
        return {r.origin.x + local.origin.x, r.origin.y + local.origin.y, local.size.width,
                local.size.height};
    // Turned clockwise: frame point (x, y) is at (H - y, x) in the region.
    const float h = r.size.height;
    return {r.origin.x + h - local.maxY(), r.origin.y + local.origin.x, local.size.height, local.size.width};
}

}  // namespace

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, EdgeInsets insets) {
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(frameName), insets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, EdgeInsets insets) {
    Scale9Sprite* s = autoreleased<Scale9Sprite>();
    s->setSpriteFrame(frame, insets);
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, EdgeInsets insets) {
    Ref<SpriteFrame> frame =
        SpriteFrame::createWithTexture(Ref<Texture>(TextureCache::instance().addImage(file)));
    frame->setName(file);
    return createWithSpriteFrame(frame.get(), insets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, EdgeInsets insets) {
    if (!frame) return;
    frame_ = Ref<SpriteFrame>(frame);
    sourceName_ = frame->name();
    const Size size = frame->rect().size;
    insets_ = fitted(insets == EdgeInsets{} ? defaultInsets(size) : insets, size);
    Node::setContentSize(size);
    rebuild();
}

void Scale9Sprite::setCapInsets(EdgeInsets insets) {
    if (!frame_) return;
    const Size size = frame_->rect().size;
    insets_ = fitted(insets == EdgeInsets{} ? defaultInsets(size) : insets, size);
    rebuild();
}

void Scale9Sprite::setContentSize(Size size) {
    Node::setContentSize(Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
    rebuild();
}

void Scale9Sprite::rebuild() {
    noteSceneChange();
    if (!frame_) return;
    const Size src = frame_->rect().size;
    const Size dst = contentSize();
    // Source columns and rows in frame pixels, top row first.
    const float sx[3] = {insets_.left, src.width - insets_.left - insets_.right, insets_.right};
    const float sy[3] = {insets_.top, src.height - insets_.top - insets_.bottom, insets_.bottom};
    const auto dx = spans(insets_.left, insets_.right, dst.width);
    const auto dyTopFirst = spans(insets_.top, insets_.bottom, dst.height);

    float srcY = 0;
    float dstTop = dst.height;
    for (int row = 0; row < 3; ++row) {
        float srcX = 0;
        float dstX = 0;
        const auto r = static_cast<std::size_t>(row);
        for (int col = 0; col < 3; ++col) {
            const auto c = static_cast<std::size_t>(col);
            Slice& s = slices_[r * 3 + c];
            s.source = toTexture(*frame_, Rect(srcX, srcY, sx[c], sy[r]));
            s.dest = Rect(dstX, dstTop - dyTopFirst[r], dx[c], dyTopFirst[r]);
            srcX += sx[c];
            dstX += dx[c];
        }
        srcY += sy[r];
        dstTop -= dyTopFirst[r];
    }
}

}  // namespace zen

#pragma once
// A textured rectangle: an image file, or a frame of a sprite sheet.
//
// The content size is the frame's untrimmed size; the visible quad is the
// trimmed rect placed inside it by the frame's offset. Anchor (0.5, 0.5).
// Mirroring is a negative scale (setFlippedX/Y flip its sign). Colour and
// opacity are the node's and tint the texture.
//
// Missing files or frame names give the placeholder (a 32 x 32 checker) and
// one log line; see docs/assets.md.

#include <array>
#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/scene/node.h"

namespace zen {

// The quad a renderer draws, in node space (y up), with texture coordinates
// normalised to the texture (0,0 top-left). Corners: bottom-left,
// bottom-right, top-left, top-right.
struct SpriteQuad {
    std::array<Vec2, 4> position;
    std::array<Vec2, 4> uv;
};

class Sprite : public Node {
public:
    Sprite();
    // Autoreleased. An empty sprite has no texture and a zero size.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    const char* typeName() const override { return "Sprite"; }
    const Sprite* asSprite() const override { return this; }

    void initWithFile(const std::string& file);
    void initWithSpriteFrameName(const std::string& frameName) { setSpriteFrame(frameName); }
    void initWithTexture(Texture* texture);

    // Shows another frame; the content size follows it.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrame(const std::string& frameName) { setSpriteFrame(frameName); }
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    // The frame's name, or the file the sprite was made from; tree dumps show it.
    const std::string& spriteFrameName() const { return sourceName_; }
    bool isPlaceholder() const;

    Texture* texture() const { return texture_.get(); }
    // The whole texture becomes the rect.
    void setTexture(Texture* texture);

    // The piece of the texture shown, in texture pixels (top-left origin),
    // with the size as shown. setTextureRect also makes it the content size.
    const Rect& textureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize, Vec2 offset = {});
    // Where the shown rect sits in the content box (bottom-left corner).
    Vec2 offsetPosition() const { return offsetPosition_; }

    bool isFlippedX() const { return scaleX() < 0; }
    bool isFlippedY() const { return scaleY() < 0; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);

    SpriteQuad quad() const;

private:
    Ref<Texture> texture_;
    Ref<SpriteFrame> frame_;
    std::string sourceName_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offsetPosition_;
};

}  // namespace zen

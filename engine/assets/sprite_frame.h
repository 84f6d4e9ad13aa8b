#pragma once
// A named piece of a texture, as atlases describe it.
//
// `rect` is in texture pixels, origin at the top-left of the image (the way
// atlas files count), and its size is the sprite's size as shown. When
// `rotated` is set the packer turned the piece 90 degrees clockwise to store
// it: the pixels occupy `textureRegion()`, rect.size with width and height
// swapped. `offset` is how far the centre of the trimmed piece sits from the
// centre of the untrimmed image (`originalSize`), in pixels, y up.

#include <string>

#include "engine/assets/texture.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace zen {

class SpriteFrame : public Object {
public:
    friend struct Construct;
    // The whole texture as one frame.
    static Ref<SpriteFrame> createWithTexture(Ref<Texture> texture);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }
    // Where the pixels are in the texture (rect with the size swapped when rotated).
    Rect textureRegion() const;

    // The name it was registered under in the frame cache; empty otherwise.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Stands in for a frame that no loaded atlas has.
    bool isPlaceholder() const { return placeholder_; }
    void markPlaceholder() { placeholder_ = true; }

private:
    SpriteFrame(Ref<Texture> texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                Size originalSize = {});

    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
    bool placeholder_ = false;
};

}  // namespace zen

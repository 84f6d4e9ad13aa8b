#pragma once
// A nine-slice sprite: the frame is cut by its cap insets into corners that
// keep their size, edges that stretch along one axis and a centre that
// stretches along both, so a small frame can back a box of any size.
//
// The content size is the preferred size (the frame's size until set). When
// it is smaller than the two caps together, the caps shrink in proportion.
// Trimming offsets of the frame are ignored: the frame's rect is the image.
// Anchor (0.5, 0.5).

#include <array>
#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/scene/node.h"

namespace zen {

// Distances from the frame's edges, in frame pixels.
struct EdgeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const EdgeInsets&) const = default;
};

class Scale9Sprite : public Node {
public:
    // A piece of the texture and where it goes. source: texture pixels
    // (top-left origin), already turned when the frame is rotated; dest: node
    // space (y up). Slices of zero size are kept, so indices stay fixed.
    struct Slice {
        Rect source;
        Rect dest;
    };
    enum SliceIndex { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

    Scale9Sprite();
    // Autoreleased. Insets left out (or all zero) mean a third of each side.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, EdgeInsets insets = {});
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, EdgeInsets insets = {});
    static Scale9Sprite* create(const std::string& file, EdgeInsets insets = {});

    const char* typeName() const override { return "Scale9Sprite"; }

    void setSpriteFrame(SpriteFrame* frame, EdgeInsets insets = {});
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    const std::string& spriteFrameName() const { return sourceName_; }
    Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }
    bool isRotated() const { return frame_ && frame_->rotated(); }

    EdgeInsets capInsets() const { return insets_; }
    void setCapInsets(EdgeInsets insets);
    Size preferredSize() const { return contentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }
    void setContentSize(Size size) override;

    const std::array<Slice, 9>& slices() const { return slices_; }

private:
    void rebuild();

    Ref<SpriteFrame> frame_;
    std::string sourceName_;
    EdgeInsets insets_;
    std::array<Slice, 9> slices_{};
};

}  // namespace zen

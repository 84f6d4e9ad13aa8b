#pragma once
// A text label drawn with a bitmap font (.fnt). The content size is the
// layout's block (see layoutBitmapText in docs/assets.md); lines are aligned
// inside it, left by default. Anchor (0.5, 0.5). The node's colour and
// opacity tint the glyphs.
//
// A missing font file gives the placeholder font (checker boxes) and one log
// line; characters the font lacks are skipped.

#include <string>
#include <vector>

#include "engine/assets/bitmap_font.h"
#include "engine/assets/texture.h"
#include "engine/scene/node.h"

namespace zen {

class LabelBMFont : public Node {
public:
    LabelBMFont();
    // Autoreleased. lineWidth <= 0: no wrapping.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float lineWidth = 0.0f,
                               TextAlign align = TextAlign::Left);

    const char* typeName() const override { return "LabelBMFont"; }

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    const std::string& fntFile() const { return fntFile_; }
    void setFntFile(const std::string& fntFile);
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign align);
    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float width);

    BitmapFont* font() const { return font_.get(); }
    // The glyph quads in node space, and the page textures they index.
    const BitmapTextLayout& layout() const { return layout_; }
    const std::vector<Ref<Texture>>& pageTextures() const { return pages_; }
    Texture* pageTexture(int page) const;

private:
    void relayout();

    std::string text_;
    std::string fntFile_;
    TextAlign align_ = TextAlign::Left;
    float lineWidth_ = 0.0f;
    Ref<BitmapFont> font_;
    std::vector<Ref<Texture>> pages_;
    BitmapTextLayout layout_;
};

}  // namespace zen

#pragma once
// A text label in a TrueType font. Without dimensions the content size is
// the text's block (lines x line height, widest line); with a width the text
// wraps at it, and with a height too the block is placed in that box by the
// vertical alignment. Lines are centred by default. Anchor (0.5, 0.5).
//
// A renderer rasterises each of `lines()` with font()->rasterizeLine and
// places it at the line's position (bottom-left of the line box, node space).
// An empty font name uses the default font (TrueTypeFontCache); a missing
// font gives boxes and one log line.

#include <string>
#include <vector>

#include "engine/assets/ttf_font.h"
#include "engine/scene/node.h"

namespace zen {

enum class VerticalAlign { Top, Center, Bottom };

class LabelTTF : public Node {
public:
    LabelTTF();
    // Autoreleased.
    static LabelTTF* create(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions = {}, TextAlign align = TextAlign::Center,
                            VerticalAlign vertical = VerticalAlign::Top);

    const char* typeName() const override { return "LabelTTF"; }

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    const std::string& fontName() const { return fontFile_; }
    void setFontName(const std::string& fontFile);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Size dimensions() const { return dimensions_; }
    void setDimensions(Size dimensions);
    TextAlign horizontalAlignment() const { return align_; }
    void setHorizontalAlignment(TextAlign align);
    VerticalAlign verticalAlignment() const { return vertical_; }
    void setVerticalAlignment(VerticalAlign vertical);

    TrueTypeFont* font() const { return font_.get(); }
    const std::vector<TextLine>& lines() const { return lines_; }

private:
    void relayout();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextAlign align_ = TextAlign::Center;
    VerticalAlign vertical_ = VerticalAlign::Top;
    Ref<TrueTypeFont> font_;
    std::vector<TextLine> lines_;
};

}  // namespace zen

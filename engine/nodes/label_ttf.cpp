#include "engine/nodes/label_ttf.h"

namespace zen {

LabelTTF::LabelTTF() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontFile, float fontSize,
                           Size dimensions, TextAlign align, VerticalAlign vertical) {
    LabelTTF* l = autoreleased<LabelTTF>();
    l->text_ = text;
    l->fontFile_ = fontFile;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->align_ = align;
    l->vertical_ = vertical;
    // Needed before relayout(), which does nothing without a font.
    l->font_ = Ref<TrueTypeFont>(TrueTypeFontCache::instance().font(fontFile, fontSize));
    l->relayout();
    return l;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontFile) {
    fontFile_ = fontFile;
    font_ = Ref<TrueTypeFont>(TrueTypeFontCache::instance().font(fontFile_, fontSize_));
    relayout();
}

void LabelTTF::setFontSize(float size) {
    fontSize_ = size;
    font_ = Ref<TrueTypeFont>(TrueTypeFontCache::instance().font(fontFile_, fontSize_));
    relayout();
}

void LabelTTF::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextAlign align) {
    align_ = align;
    relayout();
}

void LabelTTF::setVerticalAlignment(VerticalAlign vertical) {
    vertical_ = vertical;
    relayout();
}

void LabelTTF::relayout() {
    noteSceneChange();
    if (!font_) return;
    TextBlock block = font_->layout(text_, dimensions_.width, align_);
    Size size = block.size;
    if (dimensions_.width > 0) size.width = dimensions_.width;
    float shift = 0;
    if (dimensions_.height > 0) {
        const float spare = dimensions_.height - block.size.height;
        switch (vertical_) {
            case VerticalAlign::Top:
                shift = spare;
                break;
            case VerticalAlign::Center:
                shift = spare * 0.5f;
                break;
            case VerticalAlign::Bottom:
                shift = 0;
                break;
        }
        size.height = dimensions_.height;
    }
    for (TextLine& line : block.lines) line.y += shift;
    lines_ = std::move(block.lines);
    setContentSize(size);
}

}  // namespace zen

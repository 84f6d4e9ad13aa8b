#include "engine/nodes/label_bmfont.h"

#include "engine/assets/texture_cache.h"

namespace zen {

LabelBMFont::LabelBMFont() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextAlign align) {
    LabelBMFont* l = autoreleased<LabelBMFont>();
    l->text_ = text;
    l->lineWidth_ = lineWidth;
    l->align_ = align;
    // Comes last because it runs the first layout, which reads the three fields above.
    l->setFntFile(fntFile);
    return l;
}

void LabelBMFont::setString(const std::string& text) {
    // Counters rewrite the same text every frame; that must cost nothing.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = Ref<BitmapFont>(BitmapFontCache::instance().fontForFile(fntFile));
    pages_.clear();
    if (font_->isPlaceholder()) {
        pages_.push_back(Texture::createPlaceholder(fntFile));
    } else {
        // A page without a file name still takes a null entry, so later pages keep their index.
        for (const std::string& page : font_->pageFiles())
            pages_.emplace_back(page.empty() ? nullptr : TextureCache::instance().addImage(page));
    }
    relayout();
}

void LabelBMFont::setAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    relayout();
}

void LabelBMFont::setLineWidth(float width) {
    if (width == lineWidth_) return;
    lineWidth_ = width;
    relayout();
}

Texture* LabelBMFont::pageTexture(int page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(page)].get();
}

void LabelBMFont::relayout() {
    noteSceneChange();
    if (!font_) return;
    layout_ = layoutBitmapText(*font_, text_, lineWidth_, align_);
    setContentSize(layout_.size);
}

}  // namespace zen

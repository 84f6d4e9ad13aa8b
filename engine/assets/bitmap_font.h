#pragma once
// Bitmap fonts in the AngelCode text format (.fnt with `info`, `common`,
// `page`, `char` and `kerning` lines; see docs/assets.md), and the layout of
// a text with them.
//
// A font file that cannot be read logs `missing bitmap font "x.fnt"` once and
// gives the placeholder font: every character is a kPlaceholderTextureSize
// square showing the placeholder texture, so the label stays visible and
// keeps a sensible size. In a real font, characters without a glyph are
// skipped: they draw nothing and take no room.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/text_layout.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/base/result.h"

namespace zen {

struct BitmapGlyph {
    char32_t id = 0;
    Rect source;  // in the page image, pixels, top-left origin
    float xOffset = 0;
    float yOffset = 0;  // from the top of the line down to the glyph's top
    float xAdvance = 0;
    int page = 0;
};

class BitmapFont : public Object {
public:
    friend struct Construct;
    // Page file names are made relative to the folder of fntPath.
    static Result<Ref<BitmapFont>> parse(std::string_view text, const std::string& fntPath);
    static Ref<BitmapFont> createPlaceholder(const std::string& fntPath);

    const std::string& path() const { return path_; }
    const std::string& face() const { return face_; }
    float size() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    // Resource paths of the page images, by page id.
    const std::vector<std::string>& pageFiles() const { return pages_; }
    bool isPlaceholder() const { return placeholder_; }

    // Null when the font has no glyph for cp.
    const BitmapGlyph* glyph(char32_t cp) const;
    float kerning(char32_t first, char32_t second) const;
    std::size_t glyphCount() const { return glyphs_.size(); }
    std::size_t kerningCount() const { return kernings_.size(); }

private:
    BitmapFont() = default;

    std::string path_;
    std::string face_;
    float size_ = 0;
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, BitmapGlyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kernings_;
    bool placeholder_ = false;
    BitmapGlyph fallback_;
};

// One glyph to draw. dest is in the text block's own space: origin at its
// bottom-left, y up, the block being layout.size big.
struct GlyphQuad {
    char32_t codepoint = 0;
    int page = 0;
    Rect source;
    Rect dest;
};

struct BitmapTextLayout {
    std::vector<GlyphQuad> quads;
    Size size;  // width: lineWidth when set, else the widest line; height: lines x lineHeight
    std::size_t lineCount = 0;
};

// lineWidth <= 0: no wrapping. Lines are aligned inside the block's width.
BitmapTextLayout layoutBitmapText(const BitmapFont& font, std::string_view utf8, float lineWidth = 0.0f,
                                  TextAlign align = TextAlign::Left);

// Parsed fonts per file. Frame thread only.
class BitmapFontCache {
public:
    static BitmapFontCache& instance();
    // Never null.
    BitmapFont* fontForFile(const std::string& fntPath);
    void clear();

private:
    std::unordered_map<std::string, Ref<BitmapFont>> fonts_;
};

}  // namespace zen

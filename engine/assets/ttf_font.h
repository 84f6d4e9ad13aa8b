#pragma once
// TrueType fonts through FreeType, one face per (file, pixel size).
//
// An empty file name means the default font: the platform's
// (findDefaultFontFile) unless setDefaultFontFile chose another. Every other
// font draws the characters its face lacks with the default font's glyphs,
// and a font file that cannot be loaded (logged once as `missing font
// "x.ttf"`) draws all of its text with them. Only with no default font
// either is the text drawn with the placeholder: every character but the
// space a solid box 0.6 x the size wide and as tall as the ascender, so text
// stays visible and measurable.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/text_layout.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace zen {

// 8-bit coverage, rows top to bottom.
struct AlphaBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    float baseline = 0;  // rows from the top down to the baseline
};

struct TextLine {
    std::string text;  // UTF-8
    float x = 0;       // left of the line in the block
    float y = 0;       // bottom of the line box in the block (y up)
    float width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    Size size;
};

class TrueTypeFont : public Object {
public:
    friend struct Construct;
    const std::string& path() const { return path_; }
    float pixelSize() const { return pixelSize_; }
    // No face of its own (the file could not be loaded).
    bool isPlaceholder() const { return face_ == nullptr; }
    // The font whose glyphs stand in for missing ones; nullptr for none.
    const TrueTypeFont* fallback() const { return fallback_.get(); }

    // In pixels; the descender is negative (below the baseline).
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }

    float advance(char32_t previous, char32_t cp) const;
    // Width of one line (no wrapping; '\n' is measured as a missing glyph).
    float measureLine(std::string_view utf8) const;
    // Lines split at '\n' and, with maxWidth > 0, wrapped at spaces. The
    // block is max(maxWidth, widest line) wide and lines x lineHeight tall.
    TextBlock layout(std::string_view utf8, float maxWidth = 0.0f, TextAlign align = TextAlign::Left) const;
    // One line into coverage: lineHeight tall (rounded up), measureLine wide.
    AlphaBitmap rasterizeLine(std::string_view utf8) const;

protected:
    ~TrueTypeFont() override;

private:
    friend class TrueTypeFontCache;
    TrueTypeFont() = default;
    // The face that draws `cp`: this font's own when it has the glyph, else
    // the fallback's when that has it, else its own (nullptr: boxes).
    ::FT_FaceRec_* faceFor(char32_t cp) const;

    std::string path_;
    float pixelSize_ = 0;
    std::vector<std::uint8_t> fileBytes_;        // FreeType reads the face from here
    std::shared_ptr<::FT_LibraryRec_> library_;  // outlives every face made with it
    ::FT_FaceRec_* face_ = nullptr;
    Ref<TrueTypeFont> fallback_;
    bool hasKerning_ = false;
    float ascender_ = 0;
    float descender_ = 0;
    float lineHeight_ = 0;
    mutable std::unordered_map<char32_t, float> advances_;
};

// Frame thread only (FreeType faces are not thread-safe).
class TrueTypeFontCache {
public:
    static TrueTypeFontCache& instance();

    // Never null. Sizes are kept to 1/64 pixel.
    TrueTypeFont* font(const std::string& path, float pixelSize);
    // "" leaves the default font unset (the placeholder). Fonts made before
    // keep the fallback they were made with.
    void setDefaultFontFile(std::string path);
    const std::string& defaultFontFile() const { return defaultFile_; }
    void clear();

private:
    TrueTypeFontCache();
    Ref<TrueTypeFont> load(const std::string& path, float pixelSize);

    std::shared_ptr<::FT_LibraryRec_> library_;
    std::unordered_map<std::string, Ref<TrueTypeFont>> fonts_;

    std::unordered_set<std::string> reported_;  // files already reported as missing
    std::string defaultFile_;
};

}  // namespace zen

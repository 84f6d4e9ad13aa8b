#include "engine/assets/ttf_font.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/assets/file_utils.h"
#include "engine/assets/system_font.h"
#include "engine/base/log.h"

namespace zen {
namespace {

// FreeType gives these metrics in 26.6 fixed point, 64 units to a pixel: 800 becomes 12.5.
float fromFixed(FT_Pos v) {
    return static_cast<float>(v) / 64.0f;
}

// Placeholder metrics, as fractions of the size.
constexpr float kBoxWidth = 0.6f;
constexpr float kBoxAscender = 0.8f;

}  // namespace

TrueTypeFont::~TrueTypeFont() {
    // Runs before the members are destroyed, while fileBytes_ and library_, which the face still
    // needs, are alive.
    if (face_) FT_Done_Face(face_);
}

FT_Face TrueTypeFont::faceFor(char32_t cp) const {
    if (face_ && FT_Get_Char_Index(face_, cp) != 0) return face_;
    // Index 0 means the face lacks the character. The fallback's face is tested directly, not
    // through its own faceFor(), so the search goes one font deep.
    if (fallback_ && fallback_->face_ && FT_Get_Char_Index(fallback_->face_, cp) != 0)
        return fallback_->face_;
    return face_;
}

float TrueTypeFont::advance(char32_t previous, char32_t cp) const {
    const FT_Face face = faceFor(cp);
    if (!face) return cp == U'\n' || cp == U'\r' ? 0.0f : pixelSize_ * kBoxWidth;
    float adv = 0;
    // The cached width leaves out kerning, which depends on the pair. It stays valid because
    // font() sets the fallback before handing the font out, so a character's face does not change
    // later.
    if (auto it = advances_.find(cp); it != advances_.end()) {
        adv = it->second;
    } else {
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        // A glyph that is missing or fails to load has zero width, and that zero is cached too, so
        // the load is not retried.
        if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            adv = fromFixed(face->glyph->advance.x);
        }
        advances_.emplace(cp, adv);
    }
    // Kerning pairs only exist within one face.
    if (previous && face == face_ && hasKerning_ && faceFor(previous) == face_) {
        FT_Vector k{};
        if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, previous), FT_Get_Char_Index(face_, cp),
                           FT_KERNING_DEFAULT, &k) == 0) {
            adv += fromFixed(k.x);
        }
    }
    return adv;
}

float TrueTypeFont::measureLine(std::string_view utf8) const {
    const std::u32string text = decodeUtf8(utf8);
    float w = 0;
    char32_t prev = 0;
    for (char32_t cp : text) {
        w += advance(prev, cp);
        prev = cp;
    }
    return w;
}

TextBlock TrueTypeFont::layout(std::string_view utf8, float maxWidth, TextAlign align) const {
    TextBlock block;
    const std::u32string text = decodeUtf8(utf8);
    const auto lines =
        breakLines(text, maxWidth, [this](char32_t prev, char32_t cp) { return advance(prev, cp); });
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    // A line wider than maxWidth widens the box: with maxWidth 100 and a line of 130, alignment
    // works within 130.
    const float boxWidth = maxWidth > 0 ? std::max(maxWidth, widest) : widest;
    block.size = Size(boxWidth, lineHeight_ * static_cast<float>(lines.size()));

    // Back to UTF-8 per line: the lines are what a renderer rasterises.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLine line;
        // begin and end count code points, not bytes, so the slice is taken from the decoded text.
        const std::u32string_view span =
            std::u32string_view(text).substr(lines[i].begin, lines[i].end - lines[i].begin);
        line.text = encodeUtf8(span);
        line.width = lines[i].width;
        line.x = alignedStart(align, boxWidth, line.width);
        // y points up, so the first line gets the highest value: three lines of height 20 sit at
        // 40, 20 and 0.
        line.y = block.size.height - lineHeight_ * static_cast<float>(i + 1);
        block.lines.push_back(std::move(line));
    }
    return block;
}

AlphaBitmap TrueTypeFont::rasterizeLine(std::string_view utf8) const {
    AlphaBitmap bmp;
    const std::u32string text = decodeUtf8(utf8);
    bmp.width = static_cast<int>(std::ceil(measureLine(utf8)));
    bmp.height = static_cast<int>(std::ceil(lineHeight_));
    // Spare line height is split evenly above and below: ascender 15, descender -4 and height 23
    // leave 4 spare, so the baseline is at row 17.
    bmp.baseline = std::round(ascender_ + (lineHeight_ - (ascender_ - descender_)) * 0.5f);
    if (bmp.width <= 0 || bmp.height <= 0) {
        bmp.width = std::max(bmp.width, 0);
        bmp.height = std::max(bmp.height, 0);
        bmp.alpha.assign(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height), 0);
        return bmp;
    }
    bmp.alpha.assign(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height), 0);
    const int baseline = static_cast<int>(bmp.baseline);

    // Coverage adds up (saturating) where glyphs overlap, as with kerned pairs.
    const auto plot = [&bmp](int x, int y, std::uint8_t a) {
        // Glyphs may reach outside their advance box, so pixels beyond the bitmap are dropped here
        // rather than by the callers.
        if (x < 0 || y < 0 || x >= bmp.width || y >= bmp.height || a == 0) return;
        std::uint8_t& dst = bmp.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.width) +
                                      static_cast<std::size_t>(x)];
        dst = static_cast<std::uint8_t>(std::min(255, dst + a));
    };

    float pen = 0;
    char32_t prev = 0;
    for (char32_t cp : text) {
        const float adv = advance(prev, cp);
        // Passing 0 as the previous character gives the advance without kerning, so the difference
        // is the kerning alone. It must move the pen before the glyph is drawn: with advance 10
        // and kerning -1, the pen steps back 1, draws, then moves on 10.
        const float kern = adv - advance(0, cp);
        pen += kern;
        const FT_Face face = faceFor(cp);
        if (!face) {
            if (cp != U' ' && cp != U'\n' && cp != U'\r') {
                // The box is inset a pixel on each side so that neighbours stay apart: at size 10
                // and pen 0 it fills columns 1 to 4 of 6.
                const int x0 = static_cast<int>(pen + 1);
                const int x1 = static_cast<int>(pen + pixelSize_ * kBoxWidth - 1);
                const int y0 = baseline - static_cast<int>(ascender_);
                for (int y = y0; y < baseline; ++y)
                    for (int x = x0; x < x1; ++x) plot(x, y, 255);
            }
        } else if (FT_Load_Char(face, cp, FT_LOAD_RENDER) == 0) {
            // The slot belongs to the face and the next glyph load overwrites it. The advance()
            // calls, which may load glyphs, therefore come before this one.
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& b = slot->bitmap;
            // Only the drawing position is rounded; pen keeps its fraction, so errors do not add
            // up along the line.
            const int left = static_cast<int>(std::floor(pen)) + slot->bitmap_left;
            const int top = baseline - slot->bitmap_top;
            for (unsigned row = 0; row < b.rows; ++row) {
                const unsigned char* src = b.buffer + static_cast<std::ptrdiff_t>(row) * b.pitch;
                for (unsigned col = 0; col < b.width; ++col) {
                    std::uint8_t a = 0;
                    if (b.pixel_mode == FT_PIXEL_MODE_GRAY) {
                        a = src[col];
                    } else if (b.pixel_mode == FT_PIXEL_MODE_MONO) {
                        // One bit per pixel, highest bit first: column 10 is bit 0x20 of byte 1.
                        a = (src[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
                    }
                    plot(left + static_cast<int>(col), top + static_cast<int>(row), a);
                }
            }
        }
        pen += adv - kern;
        prev = cp;
    }
    return bmp;
}

TrueTypeFontCache::TrueTypeFontCache() : defaultFile_(findDefaultFontFile()) {}

void TrueTypeFontCache::setDefaultFontFile(std::string path) {
    if (path == defaultFile_) return;
    defaultFile_ = std::move(path);
    fonts_.clear();  // their fallbacks name the old default
}

TrueTypeFontCache& TrueTypeFontCache::instance() {
    static TrueTypeFontCache cache;
    return cache;
}

Ref<TrueTypeFont> TrueTypeFontCache::load(const std::string& path, float pixelSize) {
    Ref<TrueTypeFont> font = make<TrueTypeFont>();
    font->path_ = path;
    font->pixelSize_ = pixelSize;
    font->ascender_ = pixelSize * kBoxAscender;
    font->descender_ = pixelSize * (kBoxAscender - 1.0f);
    font->lineHeight_ = pixelSize;

    const std::string reportKey = fullPathFor(path);
    const auto fail = [&](const char* what, const char* why) {
        if (reported_.insert(reportKey).second) {
            if (why) {
                log("%s \"%s\" (%s)", what, path.c_str(), why);
            } else {
                log("%s \"%s\"", what, path.c_str());
            }
        }
        return font;
    };
    if (path.empty()) return font;  // no default font set: the placeholder, silently

    Result<std::vector<std::uint8_t>> bytes = readFile(path);
    if (!bytes)
        return fail("missing font",
                    bytes.errorKind() == ErrorKind::NotFound ? nullptr : bytes.error().c_str());

    if (!library_) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return fail("bad font", "FreeType did not start");
        library_ = std::shared_ptr<FT_LibraryRec_>(lib, [](FT_Library l) { FT_Done_FreeType(l); });
    }
    font->fileBytes_ = std::move(*bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_.get(), font->fileBytes_.data(),
                           static_cast<FT_Long>(font->fileBytes_.size()), 0, &face) != 0) {
        font->fileBytes_.clear();
        return fail("bad font", "not a font FreeType reads");
    }
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72) != 0) {
        FT_Done_Face(face);
        font->fileBytes_.clear();
        return fail("bad font", "size not available");
    }
    font->library_ = library_;
    font->face_ = face;
    font->hasKerning_ = FT_HAS_KERNING(face);
    font->ascender_ = fromFixed(face->size->metrics.ascender);
    font->descender_ = fromFixed(face->size->metrics.descender);
    // Some faces give a line height a little under ascender - descender; the
    // larger one keeps descenders inside a rasterised line.
    font->lineHeight_ = std::max(fromFixed(face->size->metrics.height), font->ascender_ - font->descender_);
    return font;
}

TrueTypeFont* TrueTypeFontCache::font(const std::string& path, float pixelSize) {
    pixelSize = std::isfinite(pixelSize) ? std::clamp(pixelSize, 1.0f, 1024.0f) : 12.0f;
    const std::string& file = path.empty() ? defaultFile_ : path;
    const long units = std::lround(pixelSize * 64.0f);
    // The key uses the rounded size, so 12.3 and 12.297 both become 787 units and share one font.
    const std::string key = fullPathFor(file) + '\n' + std::to_string(units);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    Ref<TrueTypeFont> f = load(file, static_cast<float>(units) / 64.0f);
    // The default font gets no fallback, which also ends the recursion below after one step.
    if (!defaultFile_.empty() && fullPathFor(file) != fullPathFor(defaultFile_)) {
        f->fallback_ = Ref<TrueTypeFont>(font(defaultFile_, pixelSize));
        if (f->isPlaceholder() && f->fallback_) {
            // Drawn wholly in the fallback: lines must be its size too.
            f->ascender_ = f->fallback_->ascender_;
            f->descender_ = f->fallback_->descender_;
            f->lineHeight_ = f->fallback_->lineHeight_;
        }
    }
    TrueTypeFont* raw = f.get();
    fonts_.emplace(key, std::move(f));
    return raw;
}

void TrueTypeFontCache::clear() {
    // The library and the default file are kept; forgetting the reports lets a bad file be logged
    // again.
    fonts_.clear();
    reported_.clear();
}

}  // namespace zen

#include "tools/assetgen/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/utf8.h"

namespace assetgen {
namespace {
FT_Face face(void* p) {
    return static_cast<FT_Face>(p);
}
// FreeType measures in sixty-fourths of a pixel; adding 32 rounds to the nearest whole one, so 96
// (1.5 pixels) becomes 2 and -40 becomes -1.
int fromFixed(FT_Pos v) {
    return static_cast<int>((v + 32) >> 6);
}
}  // namespace

Font::~Font() {
    FT_Done_Face(face(face_));
}

// The face holds one current size at a time, so glyph, kerning and metrics come through here
// before asking it for scaled values.
void Font::setSize(int pixelSize) {
    if (size_ == pixelSize) return;
    FT_Set_Pixel_Sizes(face(face_), 0, static_cast<FT_UInt>(pixelSize));
    size_ = pixelSize;
}

// renderText keeps pointers to the returned glyphs while asking for more, so cache_ must not move
// or drop its entries.
const Glyph& Font::glyph(char32_t code, int pixelSize) {
    const auto key = std::make_pair(code, pixelSize);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    setSize(pixelSize);
    // If loading fails, the default Glyph is cached as it stands, and the character is not tried
    // again at this size.
    Glyph g;
    // Hinting off: outlines scale evenly and the result does not depend on the
    // hinter's heuristics.
    if (FT_Load_Char(face(face_), code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
        const FT_GlyphSlot slot = face(face_)->glyph;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = fromFixed(slot->advance.x);
        g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
        // Copied row by row because pitch, the distance between rows in FreeType's buffer, may
        // differ from the width; the copy is needed because the next load reuses the slot.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage[static_cast<std::size_t>(y * g.width + x)] =
                    slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    return cache_.emplace(key, std::move(g)).first->second;
}

int Font::kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(face(face_))) return 0;
    setSize(pixelSize);
    FT_Vector k{};
    const FT_UInt a = FT_Get_Char_Index(face(face_), left), b = FT_Get_Char_Index(face(face_), right);
    if (FT_Get_Kerning(face(face_), a, b, FT_KERNING_UNFITTED, &k) != 0) return 0;
    return fromFixed(k.x);
}

LineMetrics Font::metrics(int pixelSize) {
    setSize(pixelSize);
    const FT_Size_Metrics& m = face(face_)->size->metrics;
    LineMetrics lm;
    lm.ascender = fromFixed(m.ascender);
    // FreeType gives the descender as negative below the baseline; here it becomes a positive
    // depth.
    lm.descender = -fromFixed(m.descender);
    lm.lineHeight = fromFixed(m.height);
    lm.capHeight = glyph(U'H', pixelSize).top;
    return lm;
}

FontLibrary::FontLibrary() : library_(nullptr) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType failed to start");
    library_ = lib;
}

FontLibrary::~FontLibrary() {
    // Fonts go first, since ~Font hands its face back to FreeType and needs the library still
    // running; left to member destruction, that would come too late.
    fonts_.clear();
    FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void FontLibrary::add(const std::string& key, const std::string& path) {
    FT_Face f = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &f) != 0)
        throw std::runtime_error("cannot open font " + path);
    fonts_[key] = std::make_unique<Font>(zen::PassKey<FontLibrary>(), f);
}

Font& FontLibrary::get(const std::string& key) {
    auto it = fonts_.find(key);
    if (it == fonts_.end()) throw std::runtime_error("unknown font key " + key);
    return *it->second;
}

Mask renderText(Font& font, const std::string& text, const TextStyle& style, float x, float y) {
    const std::u32string all = zen::decodeUtf8(text);
    std::vector<std::u32string> lines(1);
    for (char32_t c : all) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    const LineMetrics lm = font.metrics(style.size);
    const int step = static_cast<int>(std::lround(static_cast<float>(style.size) * style.lineSpacing));
    // Runs from the top of the first line's capitals to the last baseline, leaving descenders out.
    // With capHeight 20, step 36, two lines and y = 100, the block is 56 high and the baselines
    // fall at 92 and 128.
    const int blockHeight = lm.capHeight + step * static_cast<int>(lines.size() - 1);
    const int firstBaseline =
        static_cast<int>(std::lround(y - static_cast<float>(blockHeight) * 0.5f)) + lm.capHeight;

    struct Placed {
        const Glyph* g;
        int x, y;
    };
    std::vector<Placed> placed;
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        int width = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            width += font.glyph(line[i], style.size).advance + style.tracking;
            if (i + 1 < line.size()) width += font.kerning(line[i], line[i + 1], style.size);
        }
        // Tracking belongs between characters, but the loop also added it after the last: three
        // advances of 10 with tracking 2 make 34, not 36.
        if (!line.empty()) width -= style.tracking;
        int pen = static_cast<int>(std::lround(style.align == Align::Left ? x
                                               : style.align == Align::Right
                                                   ? x - static_cast<float>(width)
                                                   : x - static_cast<float>(width) * 0.5f));
        const int baseline = firstBaseline + step * static_cast<int>(li);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = font.glyph(line[i], style.size);
            if (g.width > 0) {
                const Placed p{&g, pen + g.left, baseline - g.top};
                placed.push_back(p);
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x + g.width);
                maxY = std::max(maxY, p.y + g.height);
            }
            // The pen must move by the same amounts as the width loop added up, or right-aligned
            // and centred lines would miss their anchor.
            pen += g.advance + style.tracking;
            if (i + 1 < line.size()) pen += font.kerning(line[i], line[i + 1], style.size);
        }
    }
    Mask m;
    if (placed.empty()) return m;
    m.x = minX;
    m.y = minY;
    m.w = maxX - minX;
    m.h = maxY - minY;
    m.a.assign(static_cast<std::size_t>(m.w) * static_cast<std::size_t>(m.h), 0.0f);
    for (const Placed& p : placed)
        for (int gy = 0; gy < p.g->height; ++gy)
            for (int gx = 0; gx < p.g->width; ++gx) {
                // Where neighbouring glyphs overlap, their coverage adds up and stops at 1.
                float& t = m.a[static_cast<std::size_t>((p.y - minY + gy) * m.w + (p.x - minX + gx))];
                t = std::min(1.0f, t + static_cast<float>(
                                           p.g->coverage[static_cast<std::size_t>(gy * p.g->width + gx)]) /
                                           255.0f);
            }
    return m;
}

}  // namespace assetgen

#include "engine/assets/bitmap_font.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/file_utils.h"
#include "engine/assets/texture.h"
#include "engine/base/log.h"

namespace zen {
namespace {

// Coordinates in a font are small; clamping keeps hostile values from
// turning into infinities or overflowing sums.
constexpr float kMaxMetric = 1e5f;

struct Pair {
    std::string_view key;
    std::string_view value;
};

// `tag key=value key="quoted value" ...`
std::string_view splitLine(std::string_view line, std::vector<Pair>& pairs) {
    // The tag and the pairs are views into line, so they last as long as the file text does. The
    // vector is the caller's and is reused from line to line. "char id=65 x=2" returns "char" with
    // the pairs (id, 65) and (x, 2).
    pairs.clear();
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    const std::size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    const std::string_view tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipSpace();
        if (i >= line.size()) break;
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        const std::string_view key = line.substr(keyStart, i - keyStart);
        if (i >= line.size() || line[i] != '=') {
            continue;  // a bare word: ignored
        }
        ++i;  // '='
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            // The value starts behind the opening quote and may contain spaces. There are no
            // escapes: the next quote ends it, and if none follows it runs to the end of the line.
            const std::size_t vs = ++i;
            while (i < line.size() && line[i] != '"') ++i;
            value = line.substr(vs, i - vs);
            // Steps over the closing quote, which would otherwise start the next key.
            if (i < line.size()) ++i;
        } else {
            const std::size_t vs = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(vs, i - vs);
        }
        pairs.push_back({key, value});
    }
    return tag;
}

// Reads the leading integer and ignores what follows, so "12.7" gives 12. Empty text, text without
// a number and a value too large for long give the fallback.
long toInt(std::string_view v, long fallback = 0) {
    long out = 0;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end != v.data() ? out : fallback;
}

float metric(std::string_view v) {
    return std::clamp(static_cast<float>(toInt(v)), -kMaxMetric, kMaxMetric);
}

// The first pair with the key wins. A missing key gives an empty view, which toInt and metric read
// as their default.
std::string_view find(const std::vector<Pair>& pairs, std::string_view key) {
    for (const Pair& p : pairs)
        if (p.key == key) return p.value;
    return {};
}

// Packs an ordered pair with the first character in the high 32 bits: 'A' (0x41) before 'V' (0x56)
// gives 0x0000004100000056, and 'V' before 'A' is another key.
std::uint64_t kernKey(char32_t a, char32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint64_t>(b);
}

}  // namespace

Result<Ref<BitmapFont>> BitmapFont::parse(std::string_view text, const std::string& fntPath) {
    if (text.substr(0, 3) == "BMF")
        return fail("binary .fnt files are not supported; export the text format");
    Ref<BitmapFont> font = make<BitmapFont>();
    font->path_ = fntPath;

    bool sawCommon = false;
    std::vector<Pair> pairs;
    std::vector<BitmapGlyph> glyphs;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        // The last line may lack a newline; pos then ends up past the text and the loop stops. The
        // '\r' of a CRLF ending is skipped as space by splitLine.
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view tag = splitLine(text.substr(pos, eol - pos), pairs);
        pos = eol + 1;

        if (tag == "info") {
            font->face_ = std::string(find(pairs, "face"));
            // The sign of the size is dropped: size=-32 is stored as 32.
            font->size_ = std::fabs(metric(find(pairs, "size")));
        } else if (tag == "common") {
            sawCommon = true;
            font->lineHeight_ = std::max(0.0f, metric(find(pairs, "lineHeight")));
            font->base_ = metric(find(pairs, "base"));
        } else if (tag == "page") {
            // The fallback -1 makes a line without an id fail the range check below, where 0 would
            // pass as a real page.
            const long id = toInt(find(pairs, "id"), -1);
            const std::string_view file = find(pairs, "file");
            // Ids are dense in practice; a huge id would only waste memory.
            if (id < 0 || id >= 256 || file.empty()) continue;
            const auto index = static_cast<std::size_t>(id);
            // Pages may come in any order. Gaps hold empty strings, which the glyph check after
            // the loop treats as unknown pages.
            if (font->pages_.size() <= index) font->pages_.resize(index + 1);
            font->pages_[index] = siblingPath(fntPath, file);
        } else if (tag == "char") {
            const long id = toInt(find(pairs, "id"), -1);
            if (id < 0 || id > 0x10FFFF) continue;
            BitmapGlyph g;
            g.id = static_cast<char32_t>(id);
            g.source = Rect(
                std::max(0.0f, metric(find(pairs, "x"))), std::max(0.0f, metric(find(pairs, "y"))),
                std::max(0.0f, metric(find(pairs, "width"))), std::max(0.0f, metric(find(pairs, "height"))));
            g.xOffset = metric(find(pairs, "xoffset"));
            g.yOffset = metric(find(pairs, "yoffset"));
            g.xAdvance = metric(find(pairs, "xadvance"));
            // Clamped before the cast so that a huge number cannot wrap into a valid page. At most
            // 256 pages exist, with indexes 0 to 255, so both limits stay unknown: page=300
            // becomes 256. A missing page means 0.
            g.page = static_cast<int>(std::clamp(toInt(find(pairs, "page")), -1L, 256L));
            glyphs.push_back(g);
        } else if (tag == "kerning") {
            const long first = toInt(find(pairs, "first"), -1);
            const long second = toInt(find(pairs, "second"), -1);
            if (first < 0 || second < 0 || first > 0x10FFFF || second > 0x10FFFF) continue;
            // A repeated pair overwrites the earlier amount.
            font->kernings_[kernKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                metric(find(pairs, "amount"));
        }
    }
    // Either kind of line is enough to accept the file, so text of some other sort is turned away
    // here while a font without glyphs passes.
    if (!sawCommon && glyphs.empty()) {
        return fail("no common or char lines");
    }
    // A glyph on a page the file never names could not be drawn.
    for (const BitmapGlyph& g : glyphs) {
        const bool pageKnown = g.page >= 0 && static_cast<std::size_t>(g.page) < font->pages_.size() &&
                               !font->pages_[static_cast<std::size_t>(g.page)].empty();
        // A glyph without area needs no page and is kept for its advance, as a space usually is.
        // Of several glyphs kept under one id, the last wins.
        if (pageKnown || g.source.size.width == 0 || g.source.size.height == 0) font->glyphs_[g.id] = g;
    }
    // Without a positive line height the lines would fall on top of each other, so it is taken
    // from the font: size 20 with a glyph at y offset 6 and height 18 gives 24.
    if (font->lineHeight_ <= 0) {
        float tallest = font->size_;
        for (const auto& [id, g] : font->glyphs_)
            tallest = std::max(tallest, g.yOffset + g.source.size.height);
        font->lineHeight_ = tallest;
    }
    return font;
}

// The glyph table stays empty; glyph() answers with the one square fallback glyph instead, which
// covers the whole placeholder texture.
Ref<BitmapFont> BitmapFont::createPlaceholder(const std::string& fntPath) {
    Ref<BitmapFont> font = make<BitmapFont>();
    const auto edge = static_cast<float>(kPlaceholderTextureSize);
    font->path_ = fntPath;
    font->size_ = edge;
    font->lineHeight_ = edge;
    font->base_ = edge;
    font->placeholder_ = true;
    font->fallback_.source = Rect(0, 0, edge, edge);
    font->fallback_.xAdvance = edge;
    return font;
}

// The pointer leads into the font and is good while the font lives. Null means there is nothing to
// draw, and for a placeholder that includes the space and the carriage return.
const BitmapGlyph* BitmapFont::glyph(char32_t cp) const {
    if (placeholder_) return cp == U' ' || cp == U'\r' ? nullptr : &fallback_;
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    auto it = kernings_.find(kernKey(first, second));
    return it == kernings_.end() ? 0.0f : it->second;
}

// The result has its origin at the bottom left with y upwards, while glyph offsets in the font
// count down from the top of the line.
BitmapTextLayout layoutBitmapText(const BitmapFont& font, std::string_view utf8, float lineWidth,
                                  TextAlign align) {
    BitmapTextLayout out;
    const std::u32string text = decodeUtf8(utf8);
    // A placeholder has no glyph for the space, so half a line height keeps words apart. A real
    // font that lacks a space glyph gives it no width.
    const float spaceAdvance = font.isPlaceholder() ? font.lineHeight() * 0.5f : 0.0f;
    const AdvanceFn advance = [&](char32_t prev, char32_t cp) {
        const BitmapGlyph* g = font.glyph(cp);
        if (!g) return cp == U' ' ? spaceAdvance : 0.0f;
        // Kerning belongs to the second character of a pair. A prev of 0 marks the start of a
        // line, where there is no pair.
        return g->xAdvance + (prev ? font.kerning(prev, cp) : 0.0f);
    };
    const std::vector<LineSpan> lines = breakLines(text, lineWidth, advance);

    float widest = 0;
    for (const LineSpan& l : lines) widest = std::max(widest, l.width);
    // The box grows when a line could not be broken to fit: with a line width of 100 and a widest
    // line of 120 it is 120 wide. A width of 0 or less makes the box as wide as the widest line.
    const float boxWidth = lineWidth > 0 ? std::max(lineWidth, widest) : widest;
    const float lh = font.lineHeight();
    out.lineCount = lines.size();
    out.size = Size(boxWidth, lh * static_cast<float>(lines.size()));

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const LineSpan& l = lines[li];
        // With two lines of height 20 the box is 40 high, so the first line has its top at 40 and
        // the second at 20.
        const float top = out.size.height - lh * static_cast<float>(li);
        float pen = alignedStart(align, boxWidth, l.width);
        char32_t prev = 0;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const char32_t cp = text[i];
            // The same arithmetic as the line measurement, so alignment holds.
            const float adv = advance(prev, cp);
            const BitmapGlyph* g = font.glyph(cp);
            // Glyphs without area give no quad but still move the pen below.
            if (g && g->source.size.width > 0 && g->source.size.height > 0) {
                const float kern = prev ? font.kerning(prev, cp) : 0.0f;
                GlyphQuad q;
                q.codepoint = cp;
                q.page = g->page;
                q.source = g->source;
                // The pen has not yet taken in this pair's kerning, so it is added here. With pen
                // 50, kerning -2 and x offset 1 the quad starts at 49. For y, a top of 40, y
                // offset 4 and height 12 put its lower edge at 24.
                q.dest = Rect(pen + kern + g->xOffset, top - g->yOffset - g->source.size.height,
                              g->source.size.width, g->source.size.height);
                out.quads.push_back(q);
            }
            // adv already contains the kerning, so adding kern here as well would count it twice.
            pen += adv;
            prev = cp;
        }
    }
    return out;
}

BitmapFontCache& BitmapFontCache::instance() {
    static BitmapFontCache cache;
    return cache;
}

BitmapFont* BitmapFontCache::fontForFile(const std::string& fntPath) {
    const std::string key = fullPathFor(fntPath);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();

    Ref<BitmapFont> font;
    if (const Result<std::string> text = readTextFile(fntPath); text) {
        auto parsed = BitmapFont::parse(*text, fntPath);
        if (parsed) {
            font = std::move(*parsed);
        } else {
            log("bad bitmap font \"%s\" (%s)", fntPath.c_str(), parsed.error().c_str());
        }
    } else if (text.errorKind() == ErrorKind::NotFound) {
        log("missing bitmap font \"%s\"", fntPath.c_str());
    } else {
        log("missing bitmap font \"%s\" (%s)", fntPath.c_str(), text.error().c_str());
    }
    // The placeholder is cached under the path too, which is what keeps the
    // log to one line per file.
    if (!font) font = BitmapFont::createPlaceholder(fntPath);
    BitmapFont* raw = font.get();
    fonts_.emplace(key, std::move(font));
    return raw;
}

void BitmapFontCache::clear() {
    // Placeholders go too, so a file that was missing or bad is tried again at its next request.
    fonts_.clear();
}

}  // namespace zen

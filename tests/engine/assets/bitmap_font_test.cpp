/*
 * Checks the path from font description to placed glyphs: BitmapFont::parse reads the text,
 * layoutBitmapText turns a string into quads, and BitmapFontCache loads fonts by file. The parsing
 * and layout tests work on text in memory; only the cache test writes a file and so needs the
 * fixture. Expected positions are worked out from the metrics in kFont, so changing a number there
 * changes them too. In a layout y grows upwards from the bottom of the block, so the first line
 * has the largest y.
 */
#include "engine/assets/bitmap_font.h"

#include "engine/base/log.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

using test::AssetTest;
using BitmapFontTest = AssetTest;

// Line height 20; 'A' and 'B' are 8 wide with advance 10, 'V' has kerning
// after 'A'; the space has no image and advance 5.
const char* kFont =
    R"(info face="Test Sans" size=18 bold=0 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0
page id=0 file="test_0.png"
chars count=4
char id=32   x=0  y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15
char id=65   x=1  y=2  width=8  height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15
char id=66   x=10 y=2  width=8  height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15
char id=86   x=20 y=2  width=8  height=12 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15
char id=67   x=30 y=2  width=8  height=12 xoffset=0 yoffset=4 xadvance=10 page=3 chnl=15
kernings count=1
kerning first=65  second=86  amount=-2
)";

// The path supplies the folder for page files: "test_0.png" next to "fonts/test.fnt" becomes
// "fonts/test_0.png". The check is not fatal because ASSERT macros need a function returning void.
Ref<BitmapFont> testFont(const std::string& path = "fonts/test.fnt") {
    auto r = BitmapFont::parse(kFont, path);
    EXPECT_TRUE(r) << r.error();
    return r ? *r : Ref<BitmapFont>();
}

TEST(BitmapFont, ParsesTheTextFormat) {
    auto font = testFont();
    EXPECT_EQ(font->face(), "Test Sans");
    EXPECT_EQ(font->size(), 18);
    EXPECT_EQ(font->lineHeight(), 20);
    EXPECT_EQ(font->base(), 16);
    EXPECT_EQ(font->pageFiles(), std::vector<std::string>{"fonts/test_0.png"});
    EXPECT_EQ(font->glyphCount(), 4u);  // 'C' names a page the file lacks
    const BitmapGlyph* a = font->glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->source, Rect(1, 2, 8, 12));
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 10);
    // Kerning belongs to an ordered pair: A then V is tightened by 2, while V then A has no entry
    // and gives 0.
    EXPECT_EQ(font->kerning(U'A', U'V'), -2);
    EXPECT_EQ(font->kerning(U'V', U'A'), 0);
    EXPECT_EQ(font->glyph(U'Z'), nullptr);
}

TEST(BitmapFont, LayoutPlacesGlyphsWithKerningInABlock) {
    auto font = testFont();
    const auto l = layoutBitmapText(*font, "AV");
    EXPECT_EQ(l.size, Size(18, 20));  // 10 - 2 + 10
    ASSERT_EQ(l.quads.size(), 2u);
    EXPECT_EQ(l.quads[0].codepoint, U'A');
    EXPECT_EQ(l.quads[0].source, Rect(1, 2, 8, 12));
    // Top of the line is y = 20; the glyph starts 4 below it and is 12 tall.
    EXPECT_EQ(l.quads[0].dest, Rect(1, 4, 8, 12));
    // After A the pen stands at 10 - 2 = 8, and V has no x offset. Vertically, 20 - 4 - 12 = 4.
    EXPECT_EQ(l.quads[1].dest, Rect(8, 4, 8, 12));
}

TEST(BitmapFont, LineBreaksWrappingAndAlignment) {
    auto font = testFont();
    // Quads are listed in text order. With line width 0 nothing wraps and the block is as wide as
    // its longest line; otherwise it takes the given width. Centring A (10) in a block of 20
    // leaves 5 on the left, plus its offset 1 gives 6. In a block 40 high the first line's glyphs
    // sit at 40 - 4 - 12 = 24. A trailing line break still adds a line, and the space at a wrap
    // does not count towards the line's width.
    struct Case {
        const char* text;
        float lineWidth;
        TextAlign align;
        Size size;
        std::vector<float> xs;  // dest x of each quad
        std::vector<float> ys;
    } cases[] = {
        {"A\nBB", 0, TextAlign::Left, {20, 40}, {1, 1, 11}, {24, 4, 4}},
        {"A\nBB", 0, TextAlign::Center, {20, 40}, {6, 1, 11}, {24, 4, 4}},
        {"A\nBB", 0, TextAlign::Right, {20, 40}, {11, 1, 11}, {24, 4, 4}},
        {"A\n", 0, TextAlign::Left, {10, 40}, {1}, {24}},
        // "AB AB" is 45 wide: wrapped at the space into two lines of 20.
        {"AB AB", 30, TextAlign::Left, {30, 40}, {1, 11, 1, 11}, {24, 24, 4, 4}},
        {"AB AB", 30, TextAlign::Center, {30, 40}, {6, 16, 6, 16}, {24, 24, 4, 4}},
        // A word wider than the line is cut between characters.
        {"AAAA", 25, TextAlign::Left, {25, 40}, {1, 11, 1, 11}, {24, 24, 4, 4}},
        // Missing glyphs (Z, and C on its missing page) take no room.
        {"AZB", 0, TextAlign::Left, {20, 20}, {1, 11}, {4, 4}},
        {"", 0, TextAlign::Left, {0, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto l = layoutBitmapText(*font, c.text, c.lineWidth, c.align);
        EXPECT_EQ(l.size, c.size) << c.text << " / " << c.lineWidth;
        // Comparing whole lists also catches a missing or extra quad. Exact float comparison works
        // because these positions are small whole numbers.
        std::vector<float> xs, ys;
        for (const auto& q : l.quads) {
            xs.push_back(q.dest.origin.x);
            ys.push_back(q.dest.origin.y);
        }
        EXPECT_EQ(xs, c.xs) << c.text << " / " << c.lineWidth;
        EXPECT_EQ(ys, c.ys) << c.text << " / " << c.lineWidth;
    }
}

TEST(BitmapFont, BadFilesAreErrorsOrParseToSomethingSafe) {
    EXPECT_FALSE(BitmapFont::parse("", "x.fnt"));
    EXPECT_FALSE(BitmapFont::parse("BMF\x03binary", "x.fnt"));
    EXPECT_FALSE(BitmapFont::parse("hello world\n", "x.fnt"));
    // Unterminated quotes, huge numbers and absurd ids.
    auto r = BitmapFont::parse(
        "info face=\"open\ncommon lineHeight=99999999999999999999\n"
        "page id=9999 file=\"p.png\"\nchar id=-5 x=1\nchar id=65 width=1e9 height=5 page=0\n",
        "x.fnt");
    // The description is accepted although its page and both characters are dropped: bad entries
    // are left out without failing the whole font.
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)->glyphCount(), 0u);
    EXPECT_TRUE((*r)->pageFiles().empty());
}

TEST_F(BitmapFontTest, CachedPerFileAndMissingFileGivesPlaceholderBoxes) {
    // The page image is not written, and the font still does not count as a placeholder.
    writeText("fonts/test.fnt", kFont);
    auto& cache = BitmapFontCache::instance();
    BitmapFont* f = cache.fontForFile("fonts/test.fnt");
    EXPECT_FALSE(f->isPlaceholder());
    EXPECT_EQ(cache.fontForFile("fonts/test.fnt"), f);

    // Starts after the good load. The single line expected below, after two requests, shows that
    // the placeholder is cached too and the missing file is reported once.
    LogCapture log;
    BitmapFont* p = cache.fontForFile("fonts/none.fnt");
    EXPECT_EQ(cache.fontForFile("fonts/none.fnt"), p);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"missing bitmap font \"fonts/none.fnt\""});
    ASSERT_TRUE(p->isPlaceholder());
    const auto l = layoutBitmapText(*p, "ab c");
    ASSERT_EQ(l.quads.size(), 3u);
    // Each visible character is one box wide. The boxes of a and b end at 2, the space moves the
    // pen to 2.5 without a quad, and c ends at 3.5.
    const float edge = kPlaceholderTextureSize;
    EXPECT_EQ(l.quads[0].source, Rect(0, 0, edge, edge));
    EXPECT_EQ(l.quads[2].dest.origin.x, edge * 2.5f);  // a space is half a box
    EXPECT_EQ(l.size, Size(edge * 3.5f, edge));
}

}  // namespace
}  // namespace zen

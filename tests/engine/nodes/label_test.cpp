/*
 * Checks the size, line layout and missing-font behaviour of the bitmap and TrueType labels,
 * mostly with fonts whose metrics are simple enough to work out by hand. writeFont() builds a
 * small digit font inside the asset fixture, and the TrueType size test clears the shared default
 * font so that the placeholder face is used. That default and the autorelease pool outlive a
 * single test, so the one is restored and the other drained at the end.
 */
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

using test::AssetTest;

class LabelTest : public AssetTest {
protected:
    // The pool is drained before the base fixture is torn down, so objects that only it still
    // holds go while the fixture's set-up is in place.
    void TearDown() override {
        AutoreleasePool::current().drain();
        AssetTest::TearDown();
    }
    // Digits 0-9 and a space: each glyph 8 x 12, advance 10; line height 16.
    void writeFont() {
        std::string fnt =
            "info face=\"Digits\" size=16\ncommon lineHeight=16 base=13 scaleW=128 scaleH=16 pages=1\n"
            "page id=0 file=\"digits_0.png\"\nchar id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 "
            "xadvance=10 page=0\n";
        for (int d = 0; d < 10; ++d) {
            // '0' + d is an int, so to_string writes the character code: 48 for the digit 0, as
            // the font format expects. Glyphs sit 10 pixels apart in the image.
            fnt += "char id=" + std::to_string('0' + d) + " x=" + std::to_string(d * 10) +
                   " y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0\n";
        }
        writeText("fonts/digits.fnt", fnt);
        writePng("fonts/digits_0.png", 128, 16);
    }
};

TEST_F(LabelTest, BitmapLabelSizeFollowsTheText) {
    writeFont();
    LabelBMFont* l = LabelBMFont::create("0", "fonts/digits.fnt");
    EXPECT_STREQ(l->typeName(), "LabelBMFont");
    EXPECT_EQ(l->anchorPoint(), Vec2(0.5f, 0.5f));
    // The width is the advance of 10, not the drawn 8, and the height is the line height, not the
    // glyph's 12.
    EXPECT_EQ(l->contentSize(), Size(10, 16));
    ASSERT_EQ(l->pageTextures().size(), 1u);
    // The font file names its page as plain digits_0.png; the cache key shows that it is resolved
    // against the font's own folder.
    EXPECT_EQ(l->pageTexture(0), TextureCache::instance().textureForKey("fonts/digits_0.png"));
    EXPECT_EQ(l->pageTexture(1), nullptr);

    l->setString("1234");
    EXPECT_EQ(l->getString(), "1234");
    EXPECT_EQ(l->contentSize(), Size(40, 16));
    EXPECT_EQ(l->layout().quads.size(), 4u);

    l->setString("12 34 56");
    l->setLineWidth(55);
    l->setAlignment(TextAlign::Right);
    // Eight characters would take 80, so the text wraps at the second space: width 55 as set,
    // height 2 x 16. The 6 has its cell at 55 - 10 = 45, plus an x offset of 1. Measured up from
    // the bottom, its y is 16 - 2 - 12 = 2.
    EXPECT_EQ(l->contentSize(), Size(55, 32));
    // "12 34" on the first line (50 wide), "56" right-aligned on the second.
    EXPECT_EQ(l->layout().quads.back().dest.origin, Vec2(55 - 10 + 1, 2));
    l->setColor(Color3B{1, 2, 3});
    EXPECT_EQ(l->color(), (Color3B{1, 2, 3}));
}

TEST_F(LabelTest, BitmapLabelWithMissingFontShowsBoxes) {
    LogCapture log;
    LabelBMFont* a = LabelBMFont::create("ab", "fonts/none.fnt");
    LabelBMFont::create("cd", "fonts/none.fnt");
    // Two labels ask for the same missing font, yet the message must appear once.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"missing bitmap font \"fonts/none.fnt\""});
    // One placeholder box per character, side by side.
    EXPECT_EQ(a->contentSize(), Size(2 * kPlaceholderTextureSize, kPlaceholderTextureSize));
    ASSERT_NE(a->pageTexture(0), nullptr);
    EXPECT_TRUE(a->pageTexture(0)->isPlaceholder());
}

TEST_F(LabelTest, TtfLabelSizeFromMetricsAndDimensions) {
    // The placeholder face has exact metrics: boxes 0.6 x size, line = size.
    // It is only drawn when there is no default font to fall back to.
    auto& fonts = TrueTypeFontCache::instance();
    const std::string platformDefault = fonts.defaultFontFile();
    fonts.setDefaultFontFile("");
    // A destructor puts the default font back even when an ASSERT leaves the test early. Local
    // structs cannot use the enclosing function's variables, so it fetches the cache again.
    struct Restore {
        std::string file;
        ~Restore() { TrueTypeFontCache::instance().setDefaultFontFile(file); }
    } restore{platformDefault};
    LogCapture log;
    LabelTTF* l = LabelTTF::create("abcd", "fonts/absent.ttf", 20.0f);
    EXPECT_STREQ(l->typeName(), "LabelTTF");
    EXPECT_EQ(l->anchorPoint(), Vec2(0.5f, 0.5f));
    // Four boxes of 0.6 x 20 make 48.
    EXPECT_EQ(l->contentSize(), Size(48, 20));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"missing font \"fonts/absent.ttf\""});

    l->setString("ab\nabcd");
    EXPECT_EQ(l->contentSize(), Size(48, 40));
    ASSERT_EQ(l->lines().size(), 2u);
    EXPECT_EQ(l->lines()[0].text, "ab");
    // The short line is 24 wide in a block of 48, so 12 is left on either side. Its y is 20
    // because heights are measured upwards and the second line lies below it.
    EXPECT_FLOAT_EQ(l->lines()[0].x, 12.0f);  // centred by default
    EXPECT_FLOAT_EQ(l->lines()[0].y, 20.0f);

    l->setDimensions(Size(100, 100));
    l->setVerticalAlignment(VerticalAlign::Center);
    l->setHorizontalAlignment(TextAlign::Left);
    EXPECT_EQ(l->contentSize(), Size(100, 100));
    EXPECT_FLOAT_EQ(l->lines()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(l->lines()[0].y, 50.0f);  // 30 spare below and above the 40-high block
    EXPECT_FLOAT_EQ(l->lines()[1].y, 30.0f);

    l->setFontSize(10.0f);
    EXPECT_FLOAT_EQ(l->font()->pixelSize(), 10.0f);
    // Changing the size fetches a font again, but the missing file must not be reported a second
    // time.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LabelTest, TtfLabelWithARealFace) {
    const std::string file = ZINTREL_TEST_TTF;
    if (file.empty()) GTEST_SKIP() << "no TrueType font on this machine";
    LabelTTF* l = LabelTTF::create("How resistant is your brain ?", file, 21.5f);
    EXPECT_FALSE(l->font()->isPlaceholder());
    // A real face has metrics the test cannot know in advance, so the label is compared with what
    // its own font measures.
    EXPECT_FLOAT_EQ(l->contentSize().width, l->font()->measureLine(l->getString()));
    EXPECT_FLOAT_EQ(l->contentSize().height, l->font()->lineHeight());
    l->setDimensions(Size(120, 0));
    EXPECT_GT(l->lines().size(), 1u);
    EXPECT_EQ(l->contentSize().width, 120);
}

}  // namespace
}  // namespace zen

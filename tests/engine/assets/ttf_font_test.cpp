/*
 * Checks how TrueTypeFontCache hands out fonts by file and size, and how a font measures, lays out
 * and rasterizes text. The default font is shared state in the cache: it stands in for missing
 * files and supplies glyphs that a face lacks, and without it missing fonts draw boxes. A guard
 * sets it for one scope. Tests that need real faces take their paths from build macros and skip
 * when those are empty.
 */
#include "engine/assets/ttf_font.h"

#include <algorithm>
#include <numeric>

#include "engine/assets/system_font.h"
#include "engine/base/log.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

using test::AssetTest;
using TrueTypeFontTest = AssetTest;

// A system font found by the build; the tests that need a real face skip
// without one.
std::string systemFont() {
    return ZINTREL_TEST_TTF;
}

// Counts pixels with some ink, however faint, and does not add up their strength.
int coverage(const AlphaBitmap& b) {
    return std::accumulate(b.alpha.begin(), b.alpha.end(), 0,
                           [](int s, std::uint8_t a) { return s + (a > 0); });
}

TEST_F(TrueTypeFontTest, RealFaceMetricsMeasureAndRaster) {
    if (systemFont().empty()) GTEST_SKIP() << "no TrueType font on this machine";
    auto& cache = TrueTypeFontCache::instance();
    TrueTypeFont* f = cache.font(systemFont(), 20.0f);
    ASSERT_FALSE(f->isPlaceholder());
    EXPECT_EQ(cache.font(systemFont(), 20.0f), f);
    // The size is part of the cache key, fractions included.
    EXPECT_NE(cache.font(systemFont(), 30.43f), f);

    EXPECT_GT(f->ascender(), 10.0f);
    // Measured upwards from the baseline, so it is negative. A line must be at least ascender
    // minus descender high: 18 and -5 would need 23.
    EXPECT_LT(f->descender(), 0.0f);
    EXPECT_GE(f->lineHeight(), f->ascender() - f->descender());
    const float w = f->measureLine("Hello");
    EXPECT_GT(w, 30.0f);
    EXPECT_LT(w, 80.0f);
    // Twice the size should give about twice the width; 1.8 leaves room for rounding of the glyph
    // advances.
    EXPECT_GT(cache.font(systemFont(), 40.0f)->measureLine("Hello"), w * 1.8f);

    const AlphaBitmap b = f->rasterizeLine("Hello");
    // Rounded up so that a partly covered last column or row is kept: a width of 45.2 needs 46
    // pixels.
    EXPECT_EQ(b.width, static_cast<int>(std::ceil(w)));
    EXPECT_EQ(b.height, static_cast<int>(std::ceil(f->lineHeight())));
    EXPECT_EQ(b.alpha.size(), static_cast<std::size_t>(b.width * b.height));
    EXPECT_GT(coverage(b), b.width * b.height / 10);
    EXPECT_EQ(*std::max_element(b.alpha.begin(), b.alpha.end()), 255);
    // Nothing above the ascender line's top row is left out: the first
    // column of 'H' reaches near the top and stays above the baseline.
    int lowestInked = 0;
    // Rows run from top to bottom, so the largest y with ink is the lowest one. "Hello" has no
    // letter that hangs below the baseline, and ink further down would mean misplaced glyphs.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.alpha[static_cast<std::size_t>(y * b.width + x)] > 0)
                lowestInked = std::max(lowestInked, y);
    EXPECT_LE(lowestInked, static_cast<int>(b.baseline));
}

TEST_F(TrueTypeFontTest, LayoutWrapsAndAligns) {
    if (systemFont().empty()) GTEST_SKIP() << "no TrueType font on this machine";
    TrueTypeFont* f = TrueTypeFontCache::instance().font(systemFont(), 16.0f);
    const float word = f->measureLine("word");
    // A width of 0 means no wrapping, so just the newline splits the text and the block is as wide
    // as its longest line. The shorter first line is moved right by the difference.
    const TextBlock one = f->layout("word\nword word", 0, TextAlign::Right);
    ASSERT_EQ(one.lines.size(), 2u);
    EXPECT_FLOAT_EQ(one.size.height, f->lineHeight() * 2);
    EXPECT_FLOAT_EQ(one.lines[0].x, one.size.width - word);
    // Here y grows upwards from the bottom of the block, so the first line has the larger value
    // and the last one sits at 0.
    EXPECT_FLOAT_EQ(one.lines[0].y, f->lineHeight());
    EXPECT_FLOAT_EQ(one.lines[1].y, 0.0f);

    // Room for two words and a space but not for a third word. The block takes the full width
    // asked for, and centring leaves (2.2 - 1) / 2 = 0.6 of a word on either side.
    const TextBlock wrapped = f->layout("word word word", word * 2.2f, TextAlign::Center);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[1].text, "word");
    EXPECT_FLOAT_EQ(wrapped.size.width, word * 2.2f);
    EXPECT_FLOAT_EQ(wrapped.lines[1].x, (word * 2.2f - word) / 2);
}

// Sets the default font for one test and restores the platform's after.
class DefaultFont {
public:
    // The old name is saved in the initializer, before the body replaces it.
    explicit DefaultFont(std::string file) : saved_(TrueTypeFontCache::instance().defaultFontFile()) {
        TrueTypeFontCache::instance().setDefaultFontFile(std::move(file));
    }
    ~DefaultFont() { TrueTypeFontCache::instance().setDefaultFontFile(saved_); }
    // A copy would restore the saved name a second time, possibly in the middle of another guard's
    // scope.
    DefaultFont(const DefaultFont&) = delete;
    DefaultFont& operator=(const DefaultFont&) = delete;

private:
    std::string saved_;
};

TEST_F(TrueTypeFontTest, MissingFontWithoutDefaultLogsOnceAndDrawsBoxes) {
    // With an empty default there is no font to stand in, so the box placeholder itself gets
    // tested.
    const DefaultFont none("");
    LogCapture log;
    auto& cache = TrueTypeFontCache::instance();
    TrueTypeFont* f = cache.font("fonts/none.ttf", 20.0f);
    // Another size of the same missing file adds no log line: the report goes by file, not by file
    // and size.
    cache.font("fonts/none.ttf", 30.0f);
    writeText("fonts/junk.ttf", "not a font at all");
    cache.font("fonts/junk.ttf", 20.0f);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"missing font \"fonts/none.ttf\"",
                                        "bad font \"fonts/junk.ttf\" (not a font FreeType reads)"}));
    ASSERT_TRUE(f->isPlaceholder());
    EXPECT_FLOAT_EQ(f->lineHeight(), 20.0f);
    // At size 20 a placeholder character is 12 wide, the space included, so four take 48 and the
    // two below take 24.
    EXPECT_FLOAT_EQ(f->measureLine("ab c"), 4 * 12.0f);
    const AlphaBitmap b = f->rasterizeLine("ab");
    EXPECT_EQ(b.width, 24);
    EXPECT_GT(coverage(b), 100);

    // No default font either: the placeholder, without a log line.
    log.clear();
    EXPECT_TRUE(cache.font("", 16.0f)->isPlaceholder());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TrueTypeFontTest, ThePlatformDefaultIsARealFontAndStandsInForMissingOnes) {
    if (systemFont().empty()) GTEST_SKIP() << "no DejaVuSans.ttf (fonts-dejavu-core) installed";
    auto& cache = TrueTypeFontCache::instance();
    // Checked before the guard replaces the default with the font from the build.
    EXPECT_EQ(cache.defaultFontFile(), findDefaultFontFile());
    const DefaultFont dejavu(systemFont());
    TrueTypeFont* platform = cache.font("", 16.0f);
    ASSERT_FALSE(platform->isPlaceholder());
    // The default font has nothing behind it; falling back to itself would lead nowhere.
    EXPECT_EQ(platform->fallback(), nullptr);

    // A file that is not there draws its text, lines included, in the default.
    TrueTypeFont* missing = cache.font("fonts/none.ttf", 16.0f);
    // It still reports being a placeholder, although measuring and drawing go through the default
    // font.
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_FLOAT_EQ(missing->measureLine("Agen Bond 007"), platform->measureLine("Agen Bond 007"));
    EXPECT_FLOAT_EQ(missing->lineHeight(), platform->lineHeight());
    EXPECT_EQ(missing->rasterizeLine("Agen").alpha, platform->rasterizeLine("Agen").alpha);
}

TEST_F(TrueTypeFontTest, GlyphsAFaceLacksComeFromTheDefaultFont) {
    const std::string latin = ZINTREL_TEST_LATIN_TTF;
    if (systemFont().empty() || latin.empty())
        GTEST_SKIP() << "needs fonts-dejavu-core and fonts-leckerli-one";
    auto& cache = TrueTypeFontCache::instance();
    const std::string cyrillic = "\u0416\u0416";  // not in the Latin face
    {
        const DefaultFont none("");
        // A glyph found nowhere adds no width, so 0 proves that the widths below come from the
        // default font.
        EXPECT_FLOAT_EQ(cache.font(latin, 24.0f)->measureLine(cyrillic), 0.0f) << "the face really lacks it";
    }
    const DefaultFont dejavu(systemFont());
    // Same file and size as in the block above, so a face that is already cached has to pick up
    // the new default as its fallback.
    TrueTypeFont* face = cache.font(latin, 24.0f);
    TrueTypeFont* platform = cache.font("", 24.0f);
    ASSERT_EQ(face->fallback(), platform);
    EXPECT_FLOAT_EQ(face->measureLine(cyrillic), platform->measureLine(cyrillic));
    // The widths simply add up, with no kerning between glyphs of two different faces.
    EXPECT_FLOAT_EQ(face->measureLine("a" + cyrillic),
                    face->measureLine("a") + platform->measureLine(cyrillic));
    // Its own letters stay its own.
    EXPECT_NE(face->measureLine("Hello"), platform->measureLine("Hello"));
    const AlphaBitmap drawn = face->rasterizeLine(cyrillic);
    EXPECT_GT(coverage(drawn), 40);
}

}  // namespace
}  // namespace zen

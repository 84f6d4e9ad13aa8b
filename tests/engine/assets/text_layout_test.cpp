/*
 * Runs breakLines over a table of texts in which a character is 10 wide, so a width of 30 holds
 * three. Newlines force a break, and a width of 0 turns wrapping off.
 */
#include "engine/assets/text_layout.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(LineBreaking, WrapsAtSpacesThenBetweenCharacters) {
    const AdvanceFn ten = [](char32_t, char32_t cp) { return cp == U'\n' ? 0.0f : 10.0f; };
    struct Case {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {U"", 0, {}},
        {U"ab", 0, {U"ab"}},
        {U"a\n", 0, {U"a", U""}},
        {U"ab cd", 30, {U"ab", U"cd"}},
        {U"ab cd", 50, {U"ab cd"}},
        {U"ab   cd", 40, {U"ab", U"cd"}},
        {U"abcdef", 30, {U"abc", U"def"}},
        {U"ab cdefgh", 30, {U"ab", U"cde", U"fgh"}},
        {U"ab\ncd ef", 30, {U"ab", U"cd", U"ef"}},
        {U"x", 5, {U"x"}},  // one glyph always fits
    };
    for (const Case& c : cases) {
        std::vector<std::u32string> got;
        for (const LineSpan& l : breakLines(c.text, c.width, ten)) {
            got.push_back(c.text.substr(l.begin, l.end - l.begin));
            // Spaces dropped at a break do not count: "ab   cd" at width 40 gives two lines of 20,
            // not 50.
            EXPECT_FLOAT_EQ(l.width, 10.0f * static_cast<float>(l.end - l.begin));
        }
        EXPECT_EQ(got, c.lines) << c.width;
    }
}

}  // namespace
}  // namespace zen

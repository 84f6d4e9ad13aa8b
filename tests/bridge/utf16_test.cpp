// The UTF-8 ⇄ UTF-16 converter the JNI transport uses for every string.

#include <gtest/gtest.h>

#include "bridge/utf16.h"

namespace {

using bridge::utf16ToUtf8;
using bridge::utf8ToUtf16;
using namespace std::string_literals;

// One text in both encodings. Either field can be the input, with the other as the expected
// output.
struct RoundTrip {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16, WellFormedTextRoundTrips) {
    // The "edges" row holds the code points on both sides of each change in UTF-8 length: U+007F
    // and U+0080, U+07FF and U+0800, U+FFFF and U+10000, then the last one, U+10FFFF.
    const RoundTrip cases[] = {
        {"empty", "", u""},
        {"ascii", "Score: 120 {\"a\":1}", u"Score: 120 {\"a\":1}"},
        {"accented", "caf\xC3\xA9 \xC3\xBC", u"caf\u00E9 \u00FC"},
        {"cjk", "\xE5\xA5\xBD\xE5\x8F\x8B", u"\u597D\u53CB"},
        {"emoji", "A\xF0\x9F\x98\x80" "B", u"A\U0001F600B"},
        {"zwj family", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
         u"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"nul inside", "a\0b"s, u"a\0b"s},
        {"edges", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        // Each direction is compared with a literal, not with the other's output, so matching
        // mistakes in the two cannot cancel out.
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    // D83D and DE00 are the two halves of U+1F600. The literals are split because a following a or
    // b would be read as another hex digit of the escape.
    EXPECT_EQ(utf16ToUtf8(u"a\xD83D" u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf16ToUtf8(u"\xDE00" u"a"), "\xEF\xBF\xBD" "a");
    EXPECT_EQ(utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
    // Two high halves: each is unpaired.
    EXPECT_EQ(utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

// Checked in one direction only, since a replacement character does not tell which bytes it stood
// for.
struct Malformed {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// One U+FFFD per maximal ill-formed subsequence; the byte that broke a
// sequence starts the next one.
TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    // The count depends on where a sequence breaks. E0 must be followed by A0 to BF, so in E0 80
    // AF each byte fails alone and gives three marks. F0 9F 98 is a valid start that merely ends
    // early, so it gives one.
    const Malformed cases[] = {
        {"stray continuation", "a\x80" "b", u"a\uFFFD" "b"},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated emoji at end", "A\xF0\x9F\x98", u"A\uFFFD"},
        {"truncated before ascii", "\xE5\xA5" "x", u"\uFFFDx"},
        {"modified utf-8 nul", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"cesu surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    }
}

}  // namespace

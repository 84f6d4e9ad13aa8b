// The one UTF-8 module: decoding, validation, replacement, encoding and the
// UTF-16 conversion, all driven by one table.

#include "engine/base/utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Names for the table's flag, so that a row reads without looking up what a bare true or false
// means.
constexpr bool kWellFormed = true;
constexpr bool kIllFormed = false;

struct Case {
    const char* name;
    bool wellFormed;
    // Stored as a std::string with its own length, so the "nul inside" row, written with the s
    // suffix, keeps the bytes after its NUL.
    std::string utf8;
    std::u32string decoded;
    std::u16string utf16;
};

// Ill-formed input gets one U+FFFD per maximal ill-formed subsequence; the
// byte that broke a sequence starts the next one.
TEST(Utf8, OneTableForEveryForm) {
    // clang-format off
    const Case cases[] = {
        {"empty", kWellFormed, "", U"", u""},
        {"ascii", kWellFormed, "Score: 120 {\"a\":1}", U"Score: 120 {\"a\":1}", u"Score: 120 {\"a\":1}"},
        {"accented", kWellFormed, "caf\xC3\xA9", U"caf\u00E9", u"caf\u00E9"},
        {"euro", kWellFormed, "\xE2\x82\xAC", U"\u20AC", u"\u20AC"},
        {"cjk", kWellFormed, "\xE5\xA5\xBD\xE5\x8F\x8B", U"\u597D\u53CB", u"\u597D\u53CB"},
        {"emoji", kWellFormed, "A\xF0\x9F\x98\x80" "B", U"A\U0001F600B", u"A\U0001F600B"},
        {"zwj family", kWellFormed, "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
         U"\U0001F468\u200D\U0001F469", u"\U0001F468\u200D\U0001F469"},
        {"nul inside", kWellFormed, "a\0b"s, U"a\0b"s, u"a\0b"s},
        {"edges", kWellFormed,
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         U"\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF",
         u"\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF"},
        {"replacement as such", kWellFormed, "\xEF\xBF\xBD", U"\uFFFD", u"\uFFFD"},
        {"stray continuation", kIllFormed, "a\x80" "b", U"a\uFFFDb", u"a\uFFFDb"},
        {"invalid lead bytes", kIllFormed, "\xC0\xC1\xF5\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong slash", kIllFormed, "\xC0\xAF", U"\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
        {"overlong three bytes", kIllFormed, "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
        {"overlong four bytes", kIllFormed, "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", kIllFormed, "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
        {"cesu surrogate pair", kIllFormed, "\xED\xA0\xBD\xED\xB8\x80", std::u32string(6, U'\uFFFD'),
         std::u16string(6, u'\uFFFD')},
        {"above U+10FFFF", kIllFormed, "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short at the end", kIllFormed, "A\xF0\x9F\x98", U"A\uFFFD", u"A\uFFFD"},
        {"cut short before ascii", kIllFormed, "\xE2\x82x", U"\uFFFDx", u"\uFFFDx"},
        {"cut short before a lead", kIllFormed, "\xC3\xC3\xA9", U"\uFFFD\u00E9", u"\uFFFD\u00E9"},
        {"lone lead at the end", kIllFormed, "\xC3", U"\uFFFD", u"\uFFFD"},
        {"modified utf-8 nul", kIllFormed, "\xC0\x80", U"\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
        {"emoji after a broken one", kIllFormed, "\xF0\x9F\xF0\x9F\x98\x80", U"\uFFFD\U0001F600", u"\uFFFD\U0001F600"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zen::isValidUtf8(c.utf8), c.wellFormed);
        // Two rows show how replacements are counted. F0 9F 98 at the end of the text is a valid
        // start that was cut off, so it gives one U+FFFD. In F0 8F BF BF the 8F may not follow F0,
        // and none of the remaining bytes can start a sequence, so each of the four gives its own.
        EXPECT_EQ(zen::decodeUtf8(c.utf8), c.decoded);
        const std::string repaired = zen::sanitizeUtf8(c.utf8);
        // Repairing directly must equal decoding and encoding again, which keeps the two paths
        // from drifting apart. E2 82 followed by x decodes to U+FFFD and x, and both ways give EF
        // BF BD 78.
        EXPECT_EQ(repaired, zen::encodeUtf8(c.decoded));
        if (c.wellFormed) {
            // Valid text has to come back byte for byte, including a U+FFFD that was already in
            // the input.
            EXPECT_EQ(repaired, c.utf8);
        }
        EXPECT_EQ(zen::utf8ToUtf16(c.utf8), c.utf16);
        // The way back from UTF-16 gives the repaired text, not the input: the bad bytes were
        // already replaced on the way there. For well-formed rows the two are the same.
        EXPECT_EQ(zen::utf16ToUtf8(c.utf16), repaired);
    }
}

// The literals here are split on purpose. A \x escape takes in every hex digit that follows, so a
// b written straight after \xD800 would become part of the number.
TEST(Utf8, WhatUtf8CannotCarryIsWrittenAsReplacement) {
    // Code points no encoder may write, and UTF-16 halves without a partner.
    EXPECT_EQ(zen::encodeUtf8(U"a\xD800"
                              U"b\xDFFF"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    // 0x110000 is one past U+10FFFF, the last code point, so it has no UTF-8 form.
    EXPECT_EQ(zen::encodeUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
    // A high half followed by an ordinary character: only the half is replaced, and the b must not
    // be swallowed as its partner.
    EXPECT_EQ(zen::utf16ToUtf8(u"a\xD83D"
                               u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(zen::utf16ToUtf8(u"\xDE00"
                               u"a"),
              "\xEF\xBF\xBD"
              "a");
    // With the high half as the last unit, there is no next unit to look at, so the end has to be
    // checked first.
    EXPECT_EQ(zen::utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
    // Two high halves: the first is unpaired, the second pairs.
    EXPECT_EQ(zen::utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

}  // namespace

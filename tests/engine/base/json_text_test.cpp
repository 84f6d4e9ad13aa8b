/*
 * Checks that zen::appendJsonString quotes and escapes text and writes U+FFFD in place of bytes
 * that are not valid UTF-8.
 */
#include "engine/base/json_text.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonText, EscapesAndRepairsUtf8) {
    struct Case {
        // A view carries its own length, which lets the last row hold a single NUL byte.
        std::string_view in;
        const char* out;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\", R"("q\"b\\")"},
        {"\b\f\n\r\t\x01\x1f", R"("\b\f\n\r\t\u0001\u001f")"},
        {"\xC3\xA9\xF0\x9F\x98\x80", "\"\xC3\xA9\xF0\x9F\x98\x80\""},  // é and an emoji stay
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},                                                       // stray byte
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
        {"\xE2\x82", "\"\xEF\xBF\xBD\""},                              // cut short
        {std::string_view("\0", 1), R"("\u0000")"},
    };
    for (const auto& c : cases) {
        // The function appends, so each row needs its own empty string.
        std::string out;
        zen::appendJsonString(out, c.in);
        EXPECT_EQ(out, c.out);
    }
}

}  // namespace

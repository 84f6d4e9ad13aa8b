#include "engine/base/json_read.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Writes every event as a short token, so a whole parse is one string.
struct Recorder {
    std::string events;

    void add(std::string e) {
        if (!events.empty()) events += ' ';
        events += e;
    }
    // The comma operator runs add(), which returns void, and then yields true; a false result
    // would tell RapidJSON to stop parsing.
    bool Null() { return add("null"), true; }
    bool Bool(bool b) { return add(b ? "true" : "false"), true; }
    // The typed number callbacks write tokens ending in "!", which no expected string contains, so
    // a number that arrives converted instead of as raw text fails the test.
    bool Int(int) { return add("int!"), true; }
    bool Uint(unsigned) { return add("uint!"), true; }
    bool Int64(std::int64_t) { return add("int64!"), true; }
    bool Uint64(std::uint64_t) { return add("uint64!"), true; }
    bool Double(double) { return add("double!"), true; }
    // The "#" prefix keeps the number 3 apart from the string '3'. The length is passed along
    // because the text need not end in a NUL.
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return add("#" + std::string(s, n)), true; }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return add("'" + std::string(s, n) + "'"), true;
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return add(std::string(s, n) + ":"), true; }
    bool StartObject() { return add("{"), true; }
    bool EndObject(rapidjson::SizeType) { return add("}"), true; }
    bool StartArray() { return add("["), true; }
    bool EndArray(rapidjson::SizeType) { return add("]"), true; }
};

// Events gathered before an error are dropped, so a failed parse shows only its message and byte
// position.
std::string read(std::string_view text) {
    Recorder r;
    const zen::JsonReadResult result = zen::readJson(text, r);
    return result ? r.events : "error: " + result.describe();
}

const std::string kFffd = "\xEF\xBF\xBD";

TEST(JsonRead, NumbersReachTheHandlerAsWrittenWhateverTheirSize) {
    // 400 nines are far beyond the range of a double, so only the raw text can carry the value
    // through.
    const std::string big(400, '9');
    EXPECT_EQ(read("[1e999, -0, 12.5E+3, " + big + "]"), "[ #1e999 #-0 #12.5E+3 #" + big + " ]");
    // The packaged RapidJSON overflows a signed int on this exponent.
    EXPECT_EQ(read("[1.0000000000e-2147483639]"), "[ #1.0000000000e-2147483639 ]");
    EXPECT_EQ(read(R"({"a1": "2e5", "b": 3})"), "{ a1: '2e5' b: #3 }") << "digits in strings stay text";
}

TEST(JsonRead, LoneSurrogateEscapesBecomeReplacementCharacters) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {R"(["\udc00"])", "[ '" + kFffd + "' ]"},
        {R"(["\ud800"])", "[ '" + kFffd + "' ]"},
        {R"(["a\ud800\ud800b"])", "[ 'a" + kFffd + kFffd + "b' ]"},
        {R"(["\udc00\ud800"])", "[ '" + kFffd + kFffd + "' ]"},
        {R"(["\ud800\n"])", "[ '" + kFffd + "\n' ]"},
        {R"({"\uDFFF": 1})", "{ " + kFffd + ": #1 }"},
        {R"(["\ud83d\ude00", "\\udc00"])", "[ '\xF0\x9F\x98\x80' '\\udc00' ]"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

TEST(JsonRead, MalformedTextIsAnErrorAtTheRightByte) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // Positions count from zero: in "[12345, 1.]" the bracket found where a digit was due is byte
    // 10. The text with a NUL inside needs its explicit length of 7, or it would end at the NUL.
    // The 100000 open brackets must give an error at the end of the text, not exhaust the call
    // stack.
    const Case cases[] = {
        // A cut-off UTF-8 sequence at the very end must not be read past.
        {"[\"\xF0", "error: Invalid encoding in string. at byte 2"},
        {"[\"\xF0\x9F", "error: Invalid encoding in string. at byte 2"},
        {std::string("[1]\0[2]", 7), "error: a NUL byte at byte 3"},
        {"[12345, 1.]", "error: Miss fraction part in number. at byte 10"},
        {"[1e]", "error: Miss exponent in number. at byte 3"},
        {"[-]", "error: Invalid value. at byte 2"},
        {"[01]", "error: Missing a comma or ']' after an array element. at byte 2"},
        {std::string(100000, '['), "error: Invalid value. at byte 100000"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

// A token that starts like a number but is not one holds pieces that are
// numbers ("105", "-1"); none may be read, nor shift a later number's text.
TEST(JsonRead, AMalformedNumberRefusesTheWholeText) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"a":105e+-1,"b":7})", "error: Miss exponent in number. at byte 10"},
        {"[--1]", "error: Invalid value. at byte 2"},
        {"[1e+-5]", "error: Miss exponent in number. at byte 4"},
        {"[1.-5]", "error: Miss fraction part in number. at byte 3"},
        {"[1e--5]", "error: Miss exponent in number. at byte 4"},
        {"[1, -x, 2]", "error: Invalid value. at byte 5"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

}  // namespace

#pragma once
// The one way the engine reads JSON that comes from outside the program
// (files, platform answers): RapidJSON's SAX reader, iterative (deep nesting
// is an error, not a stack overflow), validating UTF-8, over a stream that
// knows the text's length (its UTF-8 check reads past a NUL-terminated
// string's end on a cut-off sequence).
//
// Before RapidJSON sees the text, a pass of our own
// - takes every number out (each is replaced by "0" and spaces, so byte
//   offsets stay those of the input) and hands the handler the number's text
//   as written: RapidJSON's own number reader refuses numbers beyond double
//   range, which would make a whole answer unreadable for one huge value, and
//   overflows on huge negative exponents in the packaged version. At the
//   first token that starts like a number but is not one, the pass stops and
//   leaves the rest as written, so RapidJSON refuses the text there: no part
//   of a malformed number is ever read as a value of its own;
// - replaces each lone surrogate escape (\uD800 to \uDFFF without its other
//   half) by \uFFFD: RapidJSON would refuse a lone high one and turn a lone
//   low one into bytes that are not UTF-8, which a writer must never copy.
//
// Needs zintrel_rapidjson on the include path of the file that includes it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace zen {

inline constexpr unsigned kJsonReadFlags = rapidjson::kParseIterativeFlag |
                                           rapidjson::kParseValidateEncodingFlag |
                                           rapidjson::kParseNumbersAsStringsFlag;

// The text as RapidJSON may see it; same length as the input.
struct PreparedJson {
    std::string text;
    // The text of every number outside strings, in the order of the input.
    std::vector<std::string> numbers;
    // Non-empty when the input was refused before parsing (a raw NUL byte,
    // which RapidJSON would take for the end of the text).
    std::string refusal;
    std::size_t refusalOffset = 0;
};

PreparedJson prepareJson(std::string_view text);

struct JsonReadResult {
    rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
    std::size_t offset = 0;
    std::string refusal;

    explicit operator bool() const { return code == rapidjson::kParseErrorNone && refusal.empty(); }
    // True when the handler stopped the parse (its own reason applies).
    bool stoppedByHandler() const { return code == rapidjson::kParseErrorTermination; }
    // "<what> at byte N".
    std::string describe() const;
};

namespace detail {

// Forwards every event, giving RawNumber the number's own text.
template <class Handler>
class NumberRestorer {
public:
    NumberRestorer(Handler& h, const std::vector<std::string>& numbers) : h_(h), numbers_(numbers) {}

    bool Null() { return h_.Null(); }
    bool Bool(bool b) { return h_.Bool(b); }
    // Not called with numbers kept as text; present for the handler concept.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy) {
        if (next_ >= numbers_.size()) return h_.RawNumber(str, length, copy);
        const std::string& text = numbers_[next_++];
        return h_.RawNumber(text.data(), static_cast<rapidjson::SizeType>(text.size()), true);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        return h_.String(str, length, copy);
    }
    bool StartObject() { return h_.StartObject(); }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return h_.Key(str, length, copy); }
    bool EndObject(rapidjson::SizeType n) { return h_.EndObject(n); }
    bool StartArray() { return h_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return h_.EndArray(n); }

private:
    Handler& h_;
    const std::vector<std::string>& numbers_;
    std::size_t next_ = 0;
};

}  // namespace detail

// Parses the text into the SAX handler, which gets numbers only through
// RawNumber (with the number's text) and strings that are valid UTF-8 (a
// \u0000 escape gives a NUL inside the string's length).
template <class Handler>
JsonReadResult readJson(std::string_view text, Handler& handler) {
    JsonReadResult result;
    const PreparedJson prepared = prepareJson(text);
    if (!prepared.refusal.empty()) {
        result.refusal = prepared.refusal;
        result.offset = prepared.refusalOffset;
        return result;
    }
    rapidjson::MemoryStream stream(prepared.text.data(), prepared.text.size());
    detail::NumberRestorer<Handler> restorer(handler, prepared.numbers);
    rapidjson::Reader reader;
    const rapidjson::ParseResult parsed = reader.Parse<kJsonReadFlags>(stream, restorer);
    result.code = parsed.Code();
    result.offset = parsed.Offset();
    return result;
}

inline std::string JsonReadResult::describe() const {
    const std::string what = refusal.empty() ? std::string(rapidjson::GetParseError_En(code)) : refusal;
    return what + " at byte " + std::to_string(offset);
}

}  // namespace zen

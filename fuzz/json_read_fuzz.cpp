// The JSON reader against RapidJSON's own reader on the same bytes: both
// must accept the same texts and, when they do, give the same events with the
// same values (numbers compared as text). The reader's pass before RapidJSON
// rewrites the text; this is what keeps that pass from ever shifting a value
// or letting through a text that is not JSON.
//
// The documented differences are allowed for:
// - a raw NUL byte: the reader refuses the text, whatever RapidJSON says;
// - a lone surrogate escape: the reader gives U+FFFD where RapidJSON refuses
//   (a lone high one) or writes the surrogate's three bytes (a lone low one);
// - a number beyond double range: the reader gives its text where RapidJSON
//   refuses.
// Where RapidJSON refuses for one of the last two reasons, only the reader's
// own promises are checked: it accepts or refuses, with strings in UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "engine/base/json_read.h"
#include "engine/base/utf8.h"
#include "fuzz_check.h"

using fuzzing::check;

namespace {

// Every event as one entry: a tag byte, then its text.
struct Events {
    std::vector<std::string> list;

    bool add(char tag, const char* s = nullptr, rapidjson::SizeType n = 0) {
        std::string e(1, tag);
        if (s != nullptr) e.append(s, n);
        list.push_back(std::move(e));
        return true;
    }
    bool Null() { return add('z'); }
    bool Bool(bool b) { return add(b ? 't' : 'f'); }
    // Numbers come only as text with kParseNumbersAsStringsFlag.
    bool Int(int) { return add('!'); }
    bool Uint(unsigned) { return add('!'); }
    bool Int64(std::int64_t) { return add('!'); }
    bool Uint64(std::uint64_t) { return add('!'); }
    bool Double(double) { return add('!'); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return add('#', s, n); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return add('"', s, n); }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return add(':', s, n); }
    bool StartObject() { return add('{'); }
    bool EndObject(rapidjson::SizeType) { return add('}'); }
    bool StartArray() { return add('['); }
    bool EndArray(rapidjson::SizeType) { return add(']'); }
};

// RapidJSON writes a lone surrogate escape as the surrogate's own three
// bytes (ED A0..BF xx); the reader gives U+FFFD there.
std::string withReplacedSurrogates(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (b == 0xED && next >= 0xA0 && next <= 0xBF && i + 2 < s.size()) {
            out += "\xEF\xBF\xBD";
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool sameEvents(const Events& reader, const Events& reference) {
    if (reader.list.size() != reference.list.size()) return false;
    for (std::size_t i = 0; i < reader.list.size(); ++i) {
        const std::string& ours = reader.list[i];
        const std::string& theirs = reference.list[i];
        if (ours == theirs) continue;
        if (ours[0] != '"' && ours[0] != ':') return false;
        if (ours != withReplacedSurrogates(theirs)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Events ours;
    const zen::JsonReadResult read = zen::readJson(text, ours);
    if (read) {
        for (const std::string& e : ours.list) {
            check(e[0] != '!');
            check(zen::isValidUtf8(e));
        }
    }
    if (text.find('\0') != std::string_view::npos) {
        check(!read);
        return 0;
    }

    Events theirs;
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reference;
    const rapidjson::ParseResult parsed = reference.Parse<zen::kJsonReadFlags>(stream, theirs);
    const rapidjson::ParseErrorCode code = parsed.Code();
    if (code == rapidjson::kParseErrorNumberTooBig ||
        code == rapidjson::kParseErrorStringUnicodeSurrogateInvalid)
        return 0;

    check(static_cast<bool>(read) == !parsed.IsError());
    if (read) check(sameEvents(ours, theirs));
    return 0;
}

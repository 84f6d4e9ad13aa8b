#pragma once
// UTF-8 text: the one decoder and encoder everything that reads, lays out,
// writes or hands over text goes through (fonts and labels, settings files,
// JSON messages, traces, the runner's scripts, the Java interface's UTF-16,
// the asset generator).
//
// Malformed input never fails. Each maximal ill-formed subsequence (the
// longest prefix of a well-formed sequence that was cut short, or a single
// byte that starts none) becomes one U+FFFD, the replacement the Unicode
// standard recommends; the byte that broke a sequence starts the next one.

#include <cstddef>
#include <string>
#include <string_view>

namespace zen {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

struct Utf8Step {
    char32_t codePoint = 0;  // U+FFFD when !valid
    std::size_t length = 0;  // bytes used, at least 1 inside the text
    bool valid = false;
};

// Decodes the character that starts at text[i] (i < text.size()). A
// well-formed sequence has no overlong form, no surrogate and nothing past
// U+10FFFF (RFC 3629).
Utf8Step decodeUtf8At(std::string_view text, std::size_t i);

// Calls f(offset, step) for each character of the text in order.
template <class F>
void forEachUtf8(std::string_view text, F&& f) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = decodeUtf8At(text, i);
        f(i, step);
        i += step.length;
    }
}

bool isValidUtf8(std::string_view text);
// Appends the character `step` decoded at text[at]: its bytes when it is
// well-formed, U+FFFD when not.
void appendRepairedUtf8(std::string& out, std::string_view text, std::size_t at, const Utf8Step& step);
// The text with every ill-formed subsequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);
std::u32string decodeUtf8(std::string_view text);

// Appends the encoding of `c`; a surrogate or a value past U+10FFFF, which
// UTF-8 cannot carry, is written as U+FFFD.
void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(std::u32string_view text);

// UTF-16 for interfaces that speak it; an unpaired surrogate becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace zen

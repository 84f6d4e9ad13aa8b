/*
 * Reading goes through decodeUtf8At, which forEachUtf8 calls repeatedly, moving on by the step
 * length it returns; validation, repair and the conversions to UTF-32 and UTF-16 are callbacks on
 * that walk. Writing goes through appendUtf8, which puts U+FFFD in place of what UTF-8 cannot
 * carry. No state survives a call, so a sequence split between two calls is malformed in both.
 */
#include "engine/base/utf8.h"

namespace zen {
namespace {

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

Utf8Step decodeUtf8At(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1, true};
    // The range allowed for the first continuation byte is what rules out
    // overlong forms, surrogates and values past U+10FFFF (Unicode table 3-7).
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
        // E0 80 80 would be an overlong U+0000: the first 80 lies below A0, so the lead alone is
        // rejected, and each 80 then fails as a lead of its own.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {kReplacementCharacter, 1, false};
    }
    // Counts the bytes accepted so far, lead included, so a failure length is never 0 and
    // forEachUtf8 always advances. E2 82 41 fails with length 2, and 41 is then read as 'A'.
    std::size_t taken = 1;
    for (; taken < length; ++taken) {
        if (i + taken >= text.size()) return {kReplacementCharacter, taken, false};
        const auto b = static_cast<unsigned char>(text[i + taken]);
        const unsigned min = taken == 1 ? low : 0x80;
        const unsigned max = taken == 1 ? high : 0xBF;
        if (b < min || b > max) return {kReplacementCharacter, taken, false};
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        c = (c << 6) | (b & 0x3Fu);
    }
    return {c, length, true};
}

bool isValidUtf8(std::string_view text) {
    bool valid = true;
    // The walk runs to the end even after a failure; the flag can only drop to false. Empty text
    // is valid.
    forEachUtf8(text, [&](std::size_t, const Utf8Step& step) { valid = valid && step.valid; });
    return valid;
}

void appendRepairedUtf8(std::string& out, std::string_view text, std::size_t at, const Utf8Step& step) {
    if (step.valid) {
        out.append(text.substr(at, step.length));
    } else {
        appendUtf8(out, kReplacementCharacter);
    }
}

std::string sanitizeUtf8(std::string_view text) {
    std::string out;
    // Only a first estimate: a malformed single byte grows into the three bytes of U+FFFD.
    out.reserve(text.size());
    forEachUtf8(text, [&](std::size_t at, const Utf8Step& step) { appendRepairedUtf8(out, text, at, step); });
    return out;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    forEachUtf8(text, [&](std::size_t, const Utf8Step& step) { out.push_back(step.codePoint); });
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // Has to precede the length branches, which would otherwise write a surrogate as three bytes
    // that decodeUtf8At rejects.
    if (isSurrogate(c) || c > 0x10FFFF) c = kReplacementCharacter;
    auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(static_cast<unsigned char>(b))); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) appendUtf8(out, c);
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    forEachUtf8(text, [&](std::size_t, const Utf8Step& step) {
        const char32_t c = step.codePoint;
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 less 0x10000 is 0xF600, giving the pair D83D DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    });
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out,
                       0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            // Skips the low surrogate just consumed; otherwise it would be written again as
            // U+FFFD.
            ++i;
        } else {
            appendUtf8(out, unit);  // a lone surrogate comes out as U+FFFD
        }
    }
    return out;
}

}  // namespace zen

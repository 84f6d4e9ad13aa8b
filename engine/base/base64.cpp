#include "engine/base/base64.h"

#include <array>

namespace zen {
namespace {

constexpr int kNotADigit = -1;

constexpr std::array<int, 256> kDigitValues = [] {
    std::array<int, 256> values{};
    values.fill(kNotADigit);
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i)
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int>(i);
    return values;
}();

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string describeByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

}  // namespace

std::string encodeBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t rest = bytes.size() - i;
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
        if (rest > 2) group |= bytes[i + 2];
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += rest > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        out += rest > 2 ? kBase64Alphabet[group & 63] : '=';
    }
    return out;
}

Result<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (isWhiteSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = kDigitValues[static_cast<unsigned char>(c)];
        if (value == kNotADigit)
            return fail(describeByte(c) + " at offset " + std::to_string(at) + " is not a Base64 digit");
        if (padding > 0) return fail("Base64 digit after the padding at offset " + std::to_string(at));
        ++digits;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> bitCount) & 0xFF));
        }
    }
    const std::size_t tail = digits % 4;
    if (tail == 1) return fail("Base64 text ends in a group of one digit");
    if (padding > 0 && (tail == 0 || tail + padding != 4))
        return fail("Base64 padding does not complete the last group");
    return out;
}

}  // namespace zen

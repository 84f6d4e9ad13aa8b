// Base64 of RFC 4648 with the standard alphabet, no line breaks.

#include "game/kit/QEL_Function.h"

#include <array>
#include <string_view>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 for every byte outside the alphabet, so decoding can stop there.
constexpr std::array<int, 256> kValues = [] {
    std::array<int, 256> v{};
    v.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return v;
}();

}  // namespace

namespace qel {

std::string base64_encode(const unsigned char* bytes, unsigned int length) {
    std::string out;
    if (bytes == nullptr || length == 0) return out;
    out.reserve((length + 2) / 3 * 4);
    unsigned int i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned n = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    const unsigned int rest = length - i;
    if (rest > 0) {
        unsigned n = unsigned{bytes[i]} << 16;
        if (rest == 2) n |= unsigned{bytes[i + 1]} << 8;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string base64_decode(const std::string& text) {
    std::string out;
    unsigned group = 0;
    int count = 0;
    for (const char c : text) {
        const int value = kValues[static_cast<unsigned char>(c)];
        if (value < 0) break;  // "=" is outside the alphabet too
        group = (group << 6) | static_cast<unsigned>(value);
        if (++count == 4) {
            out.push_back(static_cast<char>((group >> 16) & 0xFF));
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
            out.push_back(static_cast<char>(group & 0xFF));
            group = 0;
            count = 0;
        }
    }
    // A partial group of n characters carries n - 1 whole bytes.
    if (count == 2) {
        out.push_back(static_cast<char>((group >> 4) & 0xFF));
    } else if (count == 3) {
        out.push_back(static_cast<char>((group >> 10) & 0xFF));
        out.push_back(static_cast<char>((group >> 2) & 0xFF));
    }
    return out;
}

}  // namespace qel

std::string QEL_Function::base64encode(const unsigned char* bytes, unsigned int length) {
    return qel::base64_encode(bytes, length);
}

std::string QEL_Function::base64decode(const std::string& text) {
    return qel::base64_decode(text);
}

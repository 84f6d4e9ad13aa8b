#pragma once
// Base64 of RFC 4648: the standard alphabet ("+" and "/"), "=" padding and no
// line breaks when writing. The one codec of the program: embedded particle
// textures, property-list <data>, the generated assets and the game's own
// Base64 functions go through it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace zen {

inline constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encodeBase64(std::span<const std::uint8_t> bytes);
inline std::string encodeBase64(std::string_view bytes) {
    return encodeBase64(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Strict decoding, for text read from files: white space (space, tab, line
// breaks) is skipped anywhere, anything else outside the alphabet is an
// error, and so is a last group of a single digit. Padding may be left out;
// when present it must complete the last group and nothing but white space
// may follow it. Unused low bits of the last digit are ignored.
Result<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace zen

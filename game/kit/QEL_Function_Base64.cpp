// The game's Base64 functions, on the engine's codec.

#include "game/kit/QEL_Function.h"

#include <span>
#include <string_view>

#include "engine/base/base64.h"

namespace qel {

std::string base64_encode(const unsigned char* bytes, unsigned int length) {
    if (bytes == nullptr) return {};
    return zen::encodeBase64(std::span(bytes, length));
}

// Reads the digits up to the first byte outside the alphabet ("=" included)
// and decodes them unpadded; a last lone digit carries no whole byte.
std::string base64_decode(const std::string& text) {
    std::string_view digits(text);
    digits = digits.substr(0, digits.find_first_not_of(zen::kBase64Alphabet));
    if (digits.size() % 4 == 1) digits.remove_suffix(1);
    const zen::Result<std::vector<std::uint8_t>> bytes = zen::decodeBase64(digits);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace qel

std::string QEL_Function::base64encode(const unsigned char* bytes, unsigned int length) {
    return qel::base64_encode(bytes, length);
}

std::string QEL_Function::base64decode(const std::string& text) {
    return qel::base64_decode(text);
}

/*
 * Loads PNG files or bytes through stb_image into a PixelBuffer, reporting failure by false and an
 * optional message.
 */
#include "tests/engine/render/support/png_reader.h"

#include <stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace zen::testing {

bool decodePng(const std::vector<std::uint8_t>& bytes, PixelBuffer& out, std::string* error) {
    // stb_image takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = "too large";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores; channels receives the file's own count
    // and is not used.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        if (error) *error = stbi_failure_reason();
        return false;
    }
    // Sized only after decoding succeeds, so a failure leaves out untouched.
    out = PixelBuffer(width, height);
    std::memcpy(out.rgba.data(), pixels, out.rgba.size());
    stbi_image_free(pixels);
    return true;
}

// A file that cannot be opened gives an empty vector, which readPng reports just like an empty
// file.
std::vector<std::uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool readPng(const std::string& path, PixelBuffer& out, std::string* error) {
    const std::vector<std::uint8_t> bytes = readFileBytes(path);
    if (bytes.empty()) {
        if (error) *error = "cannot read the file";
        return false;
    }
    return decodePng(bytes, out, error);
}

}  // namespace zen::testing

#include "engine/assets/image_decoder.h"

#include <climits>
#include <cstring>

#include <stb_image.h>

namespace zen {

namespace {

// What the header says, or why the image is refused before decoding.
Result<ImageSize> headerSize(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return fail("empty file");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("file too large");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels))
        return fail("not a supported image");
    if (w <= 0 || h <= 0 || w > kMaxImageEdge || h > kMaxImageEdge) return fail("image size out of range");
    return ImageSize{w, h};
}

}  // namespace

std::optional<ImageSize> imageSize(std::span<const std::uint8_t> bytes) {
    Result<ImageSize> size = headerSize(bytes);
    if (!size) return std::nullopt;
    return *size;
}

Result<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes) {
    const Result<ImageSize> size = headerSize(bytes);
    if (!size) return fail(size.error());
    const int len = static_cast<int>(bytes.size());
    int w = size->width, h = size->height, channels = 0;
    stbi_uc* px = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
    if (!px) {
        const char* why = stbi_failure_reason();
        return fail(why ? why : "decode failed");
    }
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    DecodedImage out;
    out.width = w;
    out.height = h;
    out.rgba = PixelStore::adopt(px, n, stbi_image_free);
    return out;
}

}  // namespace zen

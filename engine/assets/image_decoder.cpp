#include "engine/assets/image_decoder.h"

#include <climits>
#include <cstring>

#include <stb_image.h>

namespace zen {

DecodedImage decodeImage(std::span<const std::uint8_t> bytes) {
    DecodedImage out;
    if (bytes.empty()) {
        out.error = "empty file";
        return out;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        out.error = "file too large";
        return out;
    }
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels)) {
        out.error = "not a supported image";
        return out;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageEdge || h > kMaxImageEdge) {
        out.error = "image size out of range";
        return out;
    }
    stbi_uc* px = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
    if (!px) {
        const char* why = stbi_failure_reason();
        out.error = why ? why : "decode failed";
        return out;
    }
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    out.width = w;
    out.height = h;
    out.rgba = PixelStore::adopt(px, n, stbi_image_free);
    return out;
}

}  // namespace zen

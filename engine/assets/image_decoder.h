#pragma once
// Turns the bytes of an image file (PNG, JPEG, BMP, TGA, GIF's first frame)
// into RGBA8. Pure and thread-safe: the texture loader runs it off the frame
// thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/pixel_store.h"
#include "engine/base/result.h"

namespace zen {

// Images beyond this edge are refused before any pixel is allocated, so a
// header that claims 60000 x 60000 costs nothing.
inline constexpr int kMaxImageEdge = 8192;

struct DecodedImage {
    int width = 0;
    int height = 0;
    PixelStore rgba;  // the decoder's own block: no copy is made
};

Result<DecodedImage> decodeImage(std::span<const std::uint8_t> bytes);

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size an image's header gives, within the limits decodeImage accepts;
// nothing for what decodeImage would refuse at once. Decodes no pixel.
std::optional<ImageSize> imageSize(std::span<const std::uint8_t> bytes);

}  // namespace zen

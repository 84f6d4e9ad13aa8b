#pragma once
// The image a particle file may carry inline (textureImageData): base64 of a
// gzip- or zlib-compressed image file, or of the file as it is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zen {

// Inflated data beyond this is refused, so a small hostile file cannot make
// us allocate without bound. Generous: a 1024² PNG is far below it.
inline constexpr std::size_t kMaxEmbeddedImageBytes = 16u * 1024u * 1024u;

// `encoded` is the already base64-decoded data. Compressed data (gzip or zlib
// header) is inflated; anything else is returned as it is, for the image
// decoder to judge. Null when compressed data is corrupt, truncated or too
// large.
std::optional<std::vector<std::uint8_t>> inflateEmbeddedImage(std::span<const std::uint8_t> encoded);

}  // namespace zen

#pragma once
// The one PNG encoder: screenshots, golden images and the generated assets
// (engine/backend/posix/png_file.h writes one to a file).
// The output depends only on the pixels (fixed filter choice, fixed
// compression level, no timestamps or text chunks), so the same image always
// gives the same file.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/pixel_buffer.h"

namespace zen {

// Straight RGBA, 8 bits per channel, rows top to bottom, no padding. Empty
// when the size is not positive or the pixels are fewer than it needs.
std::vector<std::uint8_t> encodePngRgba(int width, int height, std::span<const std::uint8_t> rgba);
std::vector<std::uint8_t> encodePng(const PixelBuffer& image);

// Colour type 3: one byte per pixel indexing `palette` (1 to 256 RGBA
// entries; a tRNS chunk only when some entry is not opaque). Empty, as
// above, also for an index outside the palette.
std::vector<std::uint8_t> encodePngIndexed(int width, int height, std::span<const std::uint8_t> indices,
                                           std::span<const std::array<std::uint8_t, 4>> palette);

}  // namespace zen

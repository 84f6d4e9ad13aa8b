#pragma once
// PNG encoding of RGBA8 frames for screenshots. The output depends only on the
// pixels (fixed filter, fixed compression level, no timestamps or text
// chunks), so the same frame always gives the same file.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/pixel_buffer.h"

namespace zen {

std::vector<std::uint8_t> encodePng(const PixelBuffer& image);
// Writes encodePng(image) to `path`; false, after a log line, on failure.
bool writePng(const std::string& path, const PixelBuffer& image);

}  // namespace zen

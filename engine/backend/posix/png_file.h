#pragma once
// A picture written to a PNG file (screenshots, golden images): the
// engine's encoder, and the file where the caller names it.

#include <string>

#include "engine/render/pixel_buffer.h"

namespace zen {

// Writes encodePng(image) to `path`; false, after a log line, on failure.
bool writePng(const std::string& path, const PixelBuffer& image);

}  // namespace zen

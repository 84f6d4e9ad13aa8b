#pragma once
// Decodes the PNGs our screenshot writer and the committed golden images use:
// 8-bit RGBA or RGB, not interlaced, any row filter. Enough to compare
// screenshots without depending on the engine's own image loader.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/pixel_buffer.h"

namespace zen::testing {

bool decodePng(const std::vector<std::uint8_t>& bytes, PixelBuffer& out, std::string* error = nullptr);
bool readPng(const std::string& path, PixelBuffer& out, std::string* error = nullptr);
std::vector<std::uint8_t> readFileBytes(const std::string& path);

}  // namespace zen::testing

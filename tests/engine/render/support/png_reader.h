#pragma once
// Reads PNGs for the tests with stb_image, apart from the engine's own image
// loader: whatever the file holds comes back as straight RGBA.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/pixel_buffer.h"

namespace zen::testing {

bool decodePng(const std::vector<std::uint8_t>& bytes, PixelBuffer& out, std::string* error = nullptr);
bool readPng(const std::string& path, PixelBuffer& out, std::string* error = nullptr);
std::vector<std::uint8_t> readFileBytes(const std::string& path);

}  // namespace zen::testing

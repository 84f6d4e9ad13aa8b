#pragma once
// PNG encoding with zlib. Our own writer because the output must be
// byte-identical from run to run and the bumper frames want palettes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Straight RGBA, 8 bits per channel, rows top to bottom.
std::vector<std::uint8_t> encodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba);

// Colour type 3: one byte per pixel indexing the palette (at most 256 entries).
std::vector<std::uint8_t> encodePngIndexed(int width, int height, const std::vector<std::uint8_t>& indices,
                                           const std::vector<std::array<std::uint8_t, 4>>& palette);

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);

}  // namespace assetgen

#pragma once
// Writing the generated files, and the PNG encoding they use (the engine's
// one PNG writer) with its failures turned into the generator's errors.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

std::vector<std::uint8_t> encodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> encodePngIndexed(int width, int height, const std::vector<std::uint8_t>& indices,
                                           const std::vector<std::array<std::uint8_t, 4>>& palette);

// Creates the parent folders as needed.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);

}  // namespace assetgen

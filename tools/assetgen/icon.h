#pragma once
// The application icon: a handful of shapes in the game's palette, drawn on
// our canvas for the PNG sizes and written out as an SVG from the same
// geometry, so that every size shows the same picture.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/description.h"

namespace assetgen {

// The sizes the desktop icon theme asks for (resources/CMakeLists.txt lists
// the same sizes as the build's outputs).
inline constexpr int kIconSizes[] = {48, 64, 128, 256, 512};

// Straight RGBA, size × size, rows top to bottom.
std::vector<std::uint8_t> renderIcon(int size, const Palette& palette);
std::string iconSvg(const Palette& palette);

// Writes DIR/hicolor/NxN/apps/NAME.png for every size and
// DIR/hicolor/scalable/apps/NAME.svg.
void writeIconTheme(const std::string& dir, const std::string& name, const Palette& palette);

}  // namespace assetgen

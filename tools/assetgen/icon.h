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

// The sizes a web app's manifest offers (browsers install from 192 and 512).
inline constexpr int kWebIconSizes[] = {192, 512};

// icon-SIZE.png in `dir` for each of kWebIconSizes.
void writeWebIcons(const std::string& dir, const Palette& palette);

// Writes DIR/hicolor/NxN/apps/NAME.png for every size and
// DIR/hicolor/scalable/apps/NAME.svg.
void writeIconTheme(const std::string& dir, const std::string& name, const Palette& palette);

}  // namespace assetgen

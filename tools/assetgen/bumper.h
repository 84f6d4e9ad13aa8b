#pragma once
// The studio sting shown before the logo: 118 frames, drawn at 400 x 240 and
// shown at scale 2, stored as palette PNGs (a fixed palette of ramps from the
// background to each ink keeps them small and quick to write).
#include <cstdint>
#include <vector>

#include "tools/assetgen/description.h"
#include "tools/assetgen/text.h"

namespace assetgen {

constexpr int kBumperFrames = 118;
constexpr int kBumperWidth = 400;
constexpr int kBumperHeight = 240;

// PNG bytes of frame n, 1 to kBumperFrames.
std::vector<std::uint8_t> bumperFrame(int n, const Palette& palette, FontLibrary& fonts);

}  // namespace assetgen

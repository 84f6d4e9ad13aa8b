#pragma once
// MP3 through LAME with the Info tag, so that decoders that honour it
// (mpg123 among them) give back exactly the samples that went in: the music
// loops need that to play without a gap.
#include <cstdint>
#include <vector>

namespace assetgen {

// Mono 44.1 kHz samples in [-1, 1]; vbrQuality 0 (best) to 9.
std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int vbrQuality);

}  // namespace assetgen

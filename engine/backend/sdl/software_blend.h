#pragma once
// Colour- and alpha-modulated copies blended the way SDL 2's generic
// blitter blends them, onto 32-bit pixels without alpha (a window's
// surface), for less work: SDL converts and blends one pixel at a time
// whatever the copy, here four bytes are one pixel in both, and SSE2 takes
// two pixels a step where the machine has it.
//
// Per pixel, channel c of the source (s) over the destination (d), with the
// modulation m (all integer, divisions rounded down):
//   s_c = s_c * m_c / 255, s_a = s_a * m_a / 255, s_c = s_c * s_a / 255
//   Normal:   d_c = s_c + (255 - s_a) * d_c / 255
//   Additive: d_c = min(255, s_c + d_c)
// and the destination's unused alpha byte is written as 0, as SDL writes it.

#include <cstdint>

namespace zen {

enum class CopyBlend { Normal, Additive };

// A copy of `width` × `height` pixels. Pixels are 32 bits with alpha in the
// top byte and the same layout of colours in source and destination;
// `modulation` is in the order of the pixel's bytes in memory (alpha last).
// Pitches are in bytes.
struct BlendCopy {
    const std::uint8_t* source = nullptr;
    int sourcePitch = 0;
    std::uint8_t* destination = nullptr;
    int destinationPitch = 0;
    int width = 0, height = 0;
    std::uint8_t modulation[4] = {255, 255, 255, 255};
    CopyBlend blend = CopyBlend::Normal;
};

// The fastest way this machine has.
void blendCopy(const BlendCopy& copy);
// One pixel at a time, on every machine (the reference for the other).
void blendCopyPlain(const BlendCopy& copy);

}  // namespace zen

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
//
// An unmodulated Normal copy (Untinted) takes SDL's per-pixel alpha blitter
// instead, which rounds otherwise, and otherwise on x86 (its MMX blitter)
// than elsewhere (its C one); both leave a pixel of alpha 0 as it is and
// copy one of alpha 255 whole, unused byte too. Between, on x86, for every
// byte, the unused one with s_a for s_c and 255 for a:
//   d_c = (s_c * a >> 8) + (d_c * (255 - a) >> 8)
// and elsewhere red and blue together, then green, in 32 bits:
//   d = d + ((s - d) * a >> 8), d_a = a + (d_a * (255 - a) >> 8).

#include <cstdint>

namespace zen {

enum class CopyBlend { Normal, Additive, Untinted };

// A copy of `width` × `height` pixels. Pixels are 32 bits with alpha in the
// top byte and the same layout of colours in source and destination;
// `modulation` is in the order of the pixel's bytes in memory (alpha last;
// all 255 for Untinted).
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

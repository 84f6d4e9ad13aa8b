#include "engine/backend/sdl/software_blend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zen {
namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
constexpr unsigned div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

void blendRowPlain(const std::uint8_t* s, std::uint8_t* d, int width, const std::uint8_t* m, CopyBlend blend) {
    for (int x = 0; x < width; ++x, s += 4, d += 4) {
        const unsigned a = div255(s[3] * unsigned{m[3]});
        for (int c = 0; c < 3; ++c) {
            const unsigned sc = div255(div255(s[c] * unsigned{m[c]}) * a);
            const unsigned dc =
                blend == CopyBlend::Normal ? sc + div255((255 - a) * d[c]) : std::min(255u, sc + d[c]);
            d[c] = static_cast<std::uint8_t>(dc);
        }
        d[3] = 0;
    }
}

#if defined(__SSE2__)
// The same on 16-bit lanes, two pixels a register.
__m128i div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as 16-bit lanes blended over two more.
__m128i blendTwo(__m128i s, __m128i d, __m128i m, bool normal) {
    const __m128i sm = div255(_mm_mullo_epi16(s, m));  // colours and alpha modulated
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sm, 0xFF), 0xFF);
    const __m128i sc = div255(_mm_mullo_epi16(sm, a));
    if (!normal) return _mm_add_epi16(sc, d);  // saturated when packed
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(sc, div255(_mm_mullo_epi16(inverse, d)));
}

void blendRowSse2(const std::uint8_t* s, std::uint8_t* d, int width, const std::uint8_t* m, CopyBlend blend) {
    const bool normal = blend == CopyBlend::Normal;
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_setr_epi16(m[0], m[1], m[2], m[3], m[0], m[1], m[2], m[3]);
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x));
        const __m128i lo =
            blendTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), mod, normal);
        const __m128i hi =
            blendTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), mod, normal);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x),
                         _mm_and_si128(_mm_packus_epi16(lo, hi), colours));
    }
    blendRowPlain(s + 4 * x, d + 4 * x, width - x, m, blend);
}
#endif

}  // namespace

void blendCopyPlain(const BlendCopy& copy) {
    for (int y = 0; y < copy.height; ++y)
        blendRowPlain(copy.source + static_cast<std::ptrdiff_t>(y) * copy.sourcePitch,
                      copy.destination + static_cast<std::ptrdiff_t>(y) * copy.destinationPitch, copy.width,
                      copy.modulation, copy.blend);
}

void blendCopy(const BlendCopy& copy) {
#if defined(__SSE2__)
    for (int y = 0; y < copy.height; ++y)
        blendRowSse2(copy.source + static_cast<std::ptrdiff_t>(y) * copy.sourcePitch,
                     copy.destination + static_cast<std::ptrdiff_t>(y) * copy.destinationPitch, copy.width,
                     copy.modulation, copy.blend);
#else
    blendCopyPlain(copy);
#endif
}

}  // namespace zen

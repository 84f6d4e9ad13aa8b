#include "engine/backend/sdl/software_blend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The steps of the SSE2 loops are worth inlining whatever the compiler's
// estimate of their size.
#if defined(__GNUC__)
#define ZEN_BLEND_INLINE inline __attribute__((always_inline))
#else
#define ZEN_BLEND_INLINE inline
#endif

namespace zen {
namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
constexpr unsigned div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL's per-pixel alpha blitter, as this machine's SDL chooses it.
void untintedRowPlain(const std::uint8_t* s8, std::uint8_t* d8, int width) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(s8);
    auto* d = reinterpret_cast<std::uint32_t*>(d8);
    for (int x = 0; x < width; ++x) {
        const std::uint32_t source = s[x], a = source >> 24;
        if (a == 0) continue;
        if (a == 255) {
            d[x] = source;
            continue;
        }
        const std::uint32_t target = d[x];
#if defined(__MMX__)
        std::uint32_t out = 0;
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t sc = source >> (8 * k) & 0xFF, dc = target >> (8 * k) & 0xFF;
            const std::uint32_t weight = k == 3 ? 255 : a;
            out |= (((sc * weight) >> 8) + ((dc * (255 - a)) >> 8)) << (8 * k);
        }
        d[x] = out;
#else
        const std::uint32_t s1 = source & 0xFF00FF, d1 = target & 0xFF00FF;
        const std::uint32_t rb = (d1 + ((s1 - d1) * a >> 8)) & 0xFF00FF;
        const std::uint32_t s2 = source & 0xFF00, d2 = target & 0xFF00;
        const std::uint32_t g = (d2 + ((s2 - d2) * a >> 8)) & 0xFF00;
        const std::uint32_t da = a + ((target >> 24) * (a ^ 0xFF) >> 8);
        d[x] = rb | g | da << 24;
#endif
    }
}

void blendRowPlain(const std::uint8_t* s, std::uint8_t* d, int width, const std::uint8_t* m,
                   CopyBlend blend) {
    if (blend == CopyBlend::Untinted) {
        untintedRowPlain(s, d, width);
        return;
    }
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
ZEN_BLEND_INLINE __m128i div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as 16-bit lanes blended over two more.
ZEN_BLEND_INLINE __m128i blendTwo(__m128i s, __m128i d, __m128i m, bool normal) {
    const __m128i sm = div255(_mm_mullo_epi16(s, m));  // colours and alpha modulated
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sm, 0xFF), 0xFF);
    const __m128i sc = div255(_mm_mullo_epi16(sm, a));
    if (!normal) return _mm_add_epi16(sc, d);  // saturated when packed
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(sc, div255(_mm_mullo_epi16(inverse, d)));
}

#if defined(__MMX__)
// Two pixels as 16-bit lanes over two more, as SDL's MMX blitter blends them
// (its cases of alpha 0 and 255 left to the caller).
ZEN_BLEND_INLINE __m128i untintedTwo(__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i weight = _mm_or_si128(a, alphaLanes);
    const __m128i inverse = _mm_xor_si128(a, _mm_set1_epi16(255));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inverse), 8));
}

void untintedRowSse2(const std::uint8_t* s, std::uint8_t* d, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
        const __m128i a = _mm_and_si128(src, alpha);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        const __m128i opaque = _mm_cmpeq_epi32(a, alpha);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x));
        const __m128i lo = untintedTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = untintedTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), out);
    }
    untintedRowPlain(s + 4 * x, d + 4 * x, width - x);
}
#endif

void blendRowSse2(const std::uint8_t* s, std::uint8_t* d, int width, const std::uint8_t* m, CopyBlend blend) {
    if (blend == CopyBlend::Untinted) {
#if defined(__MMX__)
        untintedRowSse2(s, d, width);
#else
        untintedRowPlain(s, d, width);
#endif
        return;
    }
    const bool normal = blend == CopyBlend::Normal;
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_setr_epi16(m[0], m[1], m[2], m[3], m[0], m[1], m[2], m[3]);
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x));
        const __m128i lo = blendTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), mod, normal);
        const __m128i hi = blendTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), mod, normal);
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

#pragma once
// What a backend needs to know to draw a triangle more cheaply with the same
// pixels: which texels its pixels can sample, whether it maps texels onto
// pixels one to one (where linear filtering gives exactly the nearest
// texel), and whether those texels are all fully opaque (where blending
// with straight alpha leaves the source colour as it is).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace zen {

// The texels a triangle samples, inclusive, clamped to the texture (which is
// sampled clamped to its edges).
struct TexelFootprint {
    bool empty = false;  // no pixel centre inside: nothing is sampled
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    // One texel per pixel, texel centres on pixel centres, no turn: linear
    // and nearest filtering give the same pixels.
    bool oneToOne = false;
};

// `xy` are the three corners in target pixels (x right, y down), `uv` their
// texture coordinates (0..1, v down). Only triangles whose u depends on x
// alone and v on y alone get a footprint (sprites, slices, glyphs); the
// others return false. Texels that a linear filter weighs by less than a
// fraction of a colour step are left out: they cannot change a pixel.
bool texelFootprint(const float (&xy)[6], const Vec2 (&uv)[3], int width, int height, bool linear,
                    TexelFootprint& out);

// Which texels of an RGBA8 image have alpha 255; a bit per texel, and none
// at all for an image that is opaque everywhere or nowhere.
class TexelOpacity {
public:
    TexelOpacity() = default;
    TexelOpacity(int width, int height, const std::uint8_t* rgba);
    // The same, made from an image that arrives in strips: whole rows, top
    // to bottom (rows never added count as transparent), then finishRows().
    static TexelOpacity beginRows(int width, int height);
    void addRows(const std::uint8_t* rgba, int rows);
    void finishRows();
    // `rgba` (w·h pixels) replaced that rectangle of the image.
    void update(int x, int y, int w, int h, const std::uint8_t* rgba);
    // True when every texel of [x0, x1] × [y0, y1] (inclusive) is opaque.
    bool opaque(int x0, int y0, int x1, int y1) const;
    // No texel is opaque (and nothing was updated since).
    bool nowhere() const { return kind_ == Kind::Nowhere; }

private:
    enum class Kind : std::uint8_t { Nowhere, Everywhere, Mixed };
    bool scan(int x0, int y0, int x1, int y1) const;
    void toBits();
    void set(int x, int y, bool opaque);
    void startRows();

    int width_ = 0, height_ = 0;
    Kind kind_ = Kind::Nowhere;
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> bits_;
    // The last answers (the same sprite asks again every frame).
    struct Asked {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool opaque = false;
    };
    mutable std::array<Asked, 32> asked_{};
    mutable std::size_t nextAsked_ = 0;
    // While made row by row.
    int rowsAdded_ = 0;
    std::uint64_t anyOpaque_ = 0, allOpaque_ = ~std::uint64_t{0};
};

}  // namespace zen

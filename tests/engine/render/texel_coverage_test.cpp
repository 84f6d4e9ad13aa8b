// The footprint decides whether a triangle may be drawn without blending or
// sampled nearest: one texel too few would let a transparent texel in.

#include "engine/render/texel_coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zen {
namespace {

// The lower-left half of a quad from (x0, y0) to (x1, y1) in pixels (y down),
// textured by texels (s0, t0)..(s1, t1) of a 64×64 texture.
TexelFootprint half(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                    bool linear, bool* mapped = nullptr) {
    // Corners go top left, bottom right, bottom left; the texture coordinates below must follow
    // the same order.
    const float xy[6] = {x0, y0, x1, y1, x0, y1};
    const Vec2 uv[3] = {{s0 / 64, t0 / 64}, {s1 / 64, t1 / 64}, {s0 / 64, t1 / 64}};
    TexelFootprint f;
    const bool ok = texelFootprint(xy, uv, 64, 64, linear, f);
    if (mapped) *mapped = ok;
    return f;
}

TEST(TexelFootprint, CoversExactlyTheTexelsThatCanWeighIn) {
    struct Case {
        const char* what;
        TexelFootprint got;
        int x0, y0, x1, y1;
        bool oneToOne;
    };
    // Bounds are inclusive. One to one, the first pixel centre 10.5 samples s = 4.5, the middle of
    // texel 4, and the last, 29.5, samples 23.5, so linear filtering reads 4 to 23 and nothing
    // beside them. Scaled up twice, centre 0.5 samples s = 4.25, between the middles of texels 3
    // and 4, so texel 3 counts too.
    const Case cases[] = {
        {"one to one on the pixel grid: the piece itself", half(10, 20, 30, 28, 4, 8, 24, 16, true), 4, 8, 23,
         15, true},
        {"nearest, one to one", half(10, 20, 30, 28, 4, 8, 24, 16, false), 4, 8, 23, 15, true},
        {"half a pixel off: the neighbours weigh in", half(10.5f, 20, 30.5f, 28, 4, 8, 24, 16, true), 3, 8,
         24, 15, false},
        {"mirrored", half(10, 20, 30, 28, 24, 8, 4, 16, true), 4, 8, 23, 15, true},
        {"scaled up twice", half(0, 0, 40, 16, 4, 8, 24, 16, true), 3, 7, 24, 16, false},
        {"at the texture's edge, clamped", half(0, 0, 8, 8, 0, 0, 8, 8, true), 0, 0, 7, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.got.empty);
        EXPECT_EQ(c.got.x0, c.x0);
        EXPECT_EQ(c.got.y0, c.y0);
        EXPECT_EQ(c.got.x1, c.x1);
        EXPECT_EQ(c.got.y1, c.y1);
        EXPECT_EQ(c.got.oneToOne, c.oneToOne);
    }
}

TEST(TexelFootprint, TurnedTrianglesHaveNoneAndTinyOnesSampleNothing) {
    const float xy[6] = {0, 0, 10, 0, 0, 10};
    const Vec2 turned[3] = {{0, 0}, {0, 0.2f}, {0.2f, 0}};  // u follows y
    TexelFootprint f;
    // Going right changes v and going down changes u: the axes are swapped, and the call must
    // refuse.
    EXPECT_FALSE(texelFootprint(xy, turned, 64, 64, true, f));

    bool mapped = false;
    // The box holds neither pixel centre 10.5 nor 11.5, so nothing is sampled. The mapping itself
    // is still valid, hence a true result with an empty footprint.
    EXPECT_TRUE(half(10.6f, 10.6f, 10.9f, 10.9f, 0, 0, 1, 1, true, &mapped).empty);  // between centres
    EXPECT_TRUE(mapped);
}

TEST(TexelOpacity, KnowsEveryTexelAndFollowsUpdates) {
    constexpr int w = 70, h = 3;  // more than one word a row
    std::vector<std::uint8_t> rgba(w * h * 4, 255);
    // The alpha byte of column 66 in row 1: 254 is one short of opaque and must already count as
    // see-through.
    rgba[(1 * w + 66) * 4 + 3] = 254;
    TexelOpacity map(w, h, rgba.data());
    EXPECT_TRUE(map.opaque(0, 0, 65, 2));
    EXPECT_FALSE(map.opaque(0, 0, 66, 2));
    EXPECT_TRUE(map.opaque(67, 0, 69, 2));
    EXPECT_FALSE(map.opaque(66, 1, 66, 1));
    EXPECT_FALSE(map.opaque(0, 0, 70, 2)) << "outside the image";

    const std::uint8_t clearPixel[4] = {0, 0, 0, 0}, opaquePixel[4] = {1, 2, 3, 255};
    // Replacing the one texel that is not opaque makes the whole image opaque, and the clear pixel
    // at (3, 2) undoes it.
    map.update(66, 1, 1, 1, opaquePixel);
    EXPECT_TRUE(map.opaque(0, 0, 69, 2));
    map.update(3, 2, 1, 1, clearPixel);
    EXPECT_FALSE(map.opaque(0, 0, 69, 2));

    EXPECT_TRUE(TexelOpacity(w, h, std::vector<std::uint8_t>(w * h * 4, 255).data()).opaque(0, 0, 69, 2));
    // The pixel buffer is gone after this statement, so the queries below rely on what the map
    // itself recorded.
    const TexelOpacity none(w, h, std::vector<std::uint8_t>(w * h * 4, 0).data());
    EXPECT_TRUE(none.nowhere());
    EXPECT_FALSE(none.opaque(0, 0, 0, 0));
}

// An image uploaded in strips knows the same texels as one given whole; rows
// that never arrived are transparent.
TEST(TexelOpacity, MadeInStripsEqualsMadeWhole) {
    constexpr int w = 70, h = 7;
    std::vector<std::uint8_t> rgba(w * h * 4, 255);
    rgba[(1 * w + 66) * 4 + 3] = 254;
    rgba[(5 * w + 2) * 4 + 3] = 0;
    const TexelOpacity whole(w, h, rgba.data());
    TexelOpacity strips = TexelOpacity::beginRows(w, h);
    // Strips of 3, 3 and 1 rows; a strip carries no row number, so they must come from top to
    // bottom.
    for (int y = 0; y < h; y += 3) strips.addRows(rgba.data() + y * w * 4, std::min(3, h - y));
    strips.finishRows();
    // Column 66 is a multiple of 3, so some boxes start right on the bad texel and others, from
    // 69, just past it.
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; x0 += 3)
            for (int y1 = y0; y1 < h; ++y1)
                EXPECT_EQ(strips.opaque(x0, y0, w - 1, y1), whole.opaque(x0, y0, w - 1, y1))
                    << x0 << "," << y0;

    const std::vector<std::uint8_t> solid(w * h * 4, 255);
    TexelOpacity cut = TexelOpacity::beginRows(w, h);
    cut.addRows(solid.data(), 4);
    cut.finishRows();
    EXPECT_TRUE(cut.opaque(0, 0, w - 1, 3));
    EXPECT_FALSE(cut.opaque(0, 0, w - 1, 4));
    TexelOpacity all = TexelOpacity::beginRows(w, h);
    all.addRows(solid.data(), h);
    all.finishRows();
    EXPECT_TRUE(all.opaque(0, 0, w - 1, h - 1));
}

}  // namespace
}  // namespace zen

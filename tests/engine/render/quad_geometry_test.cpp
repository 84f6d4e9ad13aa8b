#include "engine/render/quad_geometry.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
}

TEST(QuadUv, AtlasPiecesPlainAndTurned) {
    // A 100×200 texture; a piece shown 20 wide and 10 high at (10, 40).
    const QuadUv plain = QuadUv::fromPixels({10, 40, 20, 10}, false, {100, 200});
    expectNear(plain.tl, {0.1f, 0.2f}, "plain top-left");
    expectNear(plain.br, {0.3f, 0.25f}, "plain bottom-right");
    // Stored turned clockwise: 10 wide and 20 high in the atlas.
    const QuadUv turned = QuadUv::fromPixels({10, 40, 10, 20}, true, {100, 200});
    expectNear(turned.tl, {0.2f, 0.2f}, "shown top-left is the stored top-right");
    expectNear(turned.tr, {0.2f, 0.3f}, "shown top-right is the stored bottom-right");
    expectNear(turned.bl, {0.1f, 0.2f}, "shown bottom-left is the stored top-left");
    expectNear(turned.br, {0.1f, 0.3f}, "shown bottom-right is the stored bottom-left");
    // A piece of a turned piece follows the turn.
    const QuadUv leftHalf = turned.sub(0, 0, 0.5f, 1);
    expectNear(leftHalf.br, turned.at(0.5f, 0), "half way along the shown bottom edge");
    expectNear(leftHalf.br, {0.1f, 0.25f}, "...is half way down the stored left edge");

    const QuadUv mirrored = plain.flipped(true, false);
    expectNear(mirrored.tl, plain.tr, "flip x");
    expectNear(plain.flipped(false, true).tl, plain.bl, "flip y");
}

TEST(WriteQuad, PlacesCornersByTheWorldTransform) {
    // Scale −1 in x (a flipped sprite) then move to (100, 50).
    const Affine world{-1, 0, 0, 1, 100, 50};
    Vertex v[4];
    writeQuad(v, world, {0, 0, 20, 10}, QuadUv{}, {1, 2, 3, 4});
    expectNear(v[0].position, {100, 50}, "bottom-left");
    expectNear(v[1].position, {80, 50}, "bottom-right lands left of it");
    expectNear(v[2].position, {80, 60}, "top-right");
    EXPECT_EQ(v[3].color, (Color4B{1, 2, 3, 4}));
    expectNear(v[1].uv, {1, 1}, "the texture goes with the corner");
}

// Positions of the nine slices' lower-left corners and their sizes.
std::vector<Rect> sliceRects(const DrawList& list) {
    std::vector<Rect> out;
    const auto& v = list.vertices();
    for (std::size_t q = 0; q + 3 < v.size(); q += 4)
        out.emplace_back(v[q].position,
                         Size(v[q + 2].position.x - v[q].position.x, v[q + 2].position.y - v[q].position.y));
    return out;
}

TEST(NineSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
    DrawList list;
    // 30×30 image with 10-pixel caps drawn 100 wide and 50 high.
    appendNineSlice(list, 1, BlendMode::Normal, Affine::identity(), {100, 50}, QuadUv{}, {30, 30},
                    {10, 10, 10, 10}, {255, 255, 255, 255});
    const auto r = sliceRects(list);
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0], Rect(0, 0, 10, 10));
    EXPECT_EQ(r[4], Rect(10, 10, 80, 30));
    EXPECT_EQ(r[8], Rect(90, 40, 10, 10));
    // The centre samples the middle third of the image; the bottom-left
    // corner its bottom-left ninth.
    const Vertex* centre = &list.vertices()[16];
    expectNear(centre[0].uv, {1.0f / 3, 2.0f / 3}, "centre bottom-left");
    expectNear(centre[2].uv, {2.0f / 3, 1.0f / 3}, "centre top-right");
    expectNear(list.vertices()[0].uv, {0, 1}, "corner");
    EXPECT_EQ(list.commands().size(), 1u);  // one batch
}

TEST(NineSlice, CapsShrinkWhenTheSizeIsSmallerThanBoth) {
    DrawList list;
    // Caps of 10 + 30 in a width of 20: shrunk to 5 + 15, no middle column.
    appendNineSlice(list, 1, BlendMode::Normal, Affine::identity(), {20, 100}, QuadUv{}, {60, 60},
                    {10, 30, 0, 0}, {255, 255, 255, 255});
    const auto r = sliceRects(list);
    ASSERT_EQ(r.size(), 2u);  // no caps in y, no middle in x
    EXPECT_EQ(r[0], Rect(0, 0, 5, 100));
    EXPECT_EQ(r[1], Rect(5, 0, 15, 100));
    list.clear();
    appendNineSlice(list, 1, BlendMode::Normal, Affine::identity(), {0, 10}, QuadUv{}, {60, 60}, {}, {});
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zen

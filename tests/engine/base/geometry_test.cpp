/*
 * Checks that a rectangle includes its far edges, and that affine transforms compose right to left
 * and can be undone.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(Geometry, RectContainsEdges) {
    // Origin plus size puts the far corner at (40, 60).
    const zen::Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({40, 60}));
    EXPECT_FALSE(r.contains({40.01f, 60}));
    EXPECT_FALSE(r.contains({9.99f, 30}));
}

TEST(Geometry, AffineComposeAndInvert) {
    const zen::Affine scale{2, 0, 0, -1, 0, 0};
    const zen::Affine move = zen::Affine::translation(5, 7);
    const zen::Affine both = move * scale;  // scale first, then move
    // Scaling takes (1, 1) to (2, -1); moving by (5, 7) gives (7, 6).
    const zen::Vec2 p = both.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.y, 6);
    const zen::Vec2 back = both.inverse().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
}

}  // namespace

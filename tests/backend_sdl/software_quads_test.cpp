// Which quads SDL's software renderer may copy, and the corner order that
// lets it.

#include "engine/backend/sdl/software_quads.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace zen {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// A quad as the draw list writes it (bottom-left, bottom-right, top-right,
// top-left) already in SDL's y-down pixels: bottom has the larger y.
struct Quad {
    std::array<float, 8> xy{10, 50, 90, 50, 90, 20, 10, 20};
    std::array<Vertex, 4> v{Vertex{{}, kWhite, {0, 1}}, Vertex{{}, kWhite, {1, 1}},
                            Vertex{{}, kWhite, {1, 0}}, Vertex{{}, kWhite, {0, 0}}};
};

TEST(SoftwareQuads, AnUprightQuadComesBackAroundItsTopLeftToBottomRightDiagonal) {
    Quad q;
    int out[6] = {};
    ASSERT_TRUE(uprightQuad(q.xy.data(), q.v.data(), kQuad, out));
    // Top-left is vertex 3, bottom-right vertex 1: both in both triangles,
    // and the two triangles cover all four corners.
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[3], 3);
    EXPECT_EQ(out[4], 1);
    EXPECT_EQ((std::set<int>{out[0], out[1], out[2], out[5]}), (std::set<int>{0, 1, 2, 3}));
}

TEST(SoftwareQuads, MirroredQuadsAreRectanglesWithTheirFlipsAndTexturePart) {
    struct Case {
        const char* name;
        void (*change)(Quad&);
        bool flipX, flipY;
    } cases[] = {
        {"upright", [](Quad&) {}, false, false},
        {"mirrored", [](Quad& q) { std::swap(q.v[0].uv, q.v[1].uv), std::swap(q.v[2].uv, q.v[3].uv); }, true,
         false},
        {"upside down", [](Quad& q) { std::swap(q.v[0].uv, q.v[3].uv), std::swap(q.v[1].uv, q.v[2].uv); },
         false, true},
        {"turned half round",
         [](Quad& q) { std::swap(q.v[0].uv, q.v[2].uv), std::swap(q.v[1].uv, q.v[3].uv); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q;
        for (Vertex& v : q.v) v.uv = {0.25f + 0.5f * v.uv.x, 0.5f * v.uv.y};  // a part of the texture
        c.change(q);
        QuadCopy copy;
        ASSERT_TRUE(axisQuad(q.xy.data(), q.v.data(), kQuad, copy));
        EXPECT_EQ(copy.flipX, c.flipX);
        EXPECT_EQ(copy.flipY, c.flipY);
        EXPECT_EQ(copy.order[0], 3);  // top-left
        EXPECT_EQ(copy.order[2], 1);  // bottom-right
        EXPECT_FLOAT_EQ(copy.u0, 0.25f);
        EXPECT_FLOAT_EQ(copy.u1, 0.75f);
        EXPECT_FLOAT_EQ(copy.v0, 0.0f);
        EXPECT_FLOAT_EQ(copy.v1, 0.5f);
        int out[6] = {};
        EXPECT_EQ(uprightQuad(q.xy.data(), q.v.data(), kQuad, out), !c.flipX && !c.flipY);
    }
}

TEST(SoftwareQuads, QuadsSdlWouldCopyWrongStayTriangles) {
    struct Case {
        const char* name;
        void (*change)(Quad&);
    } cases[] = {
        {"turned atlas piece",
         [](Quad& q) {
             q.v = {q.v[1], q.v[2], q.v[3], q.v[0]};
         }},
        {"a colour per corner", [](Quad& q) { q.v[2].color.a = 254; }},
        {"rotated", [](Quad& q) { q.xy[0] += 3; }},
        {"empty", [](Quad& q) { q.xy[0] = q.xy[2] = q.xy[4] = q.xy[6] = 10; }},
        {"texture repeated", [](Quad& q) { q.v[1].uv.x = q.v[2].uv.x = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q;
        c.change(q);
        for (Vertex& v : q.v) v.position = {};  // only xy counts
        QuadCopy copy;
        EXPECT_FALSE(axisQuad(q.xy.data(), q.v.data(), kQuad, copy));
    }
    // Two triangles that are not one quad's.
    Quad q;
    const int apart[6] = {0, 1, 2, 3, 2, 1};
    int out[6] = {};
    EXPECT_FALSE(uprightQuad(q.xy.data(), q.v.data(), apart, out));
}

}  // namespace
}  // namespace zen

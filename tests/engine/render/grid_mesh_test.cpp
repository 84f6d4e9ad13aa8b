#include "engine/render/grid_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zen {
namespace {

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST(GridMesh, PointsMoveAndKeepTheirTextureCoordinates) {
    std::vector<Vec2> offsets(3 * 2, Vec2{});
    offsets[4] = {5, -5};  // top row, middle point
    DrawList list;
    appendGridMesh(list, 9, BlendMode::Premultiplied,
                   {.columns = 2, .rows = 1, .area = {0, 0, 800, 480}, .offsets = offsets});
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, 9u);
    EXPECT_EQ(list.triangleCount(), 4u);
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), 6u);
    expectNear(v[4].position, {405, 475}, "moved");
    expectNear(v[4].uv, {0.5f, 0}, "samples where it was: the target's top row");
    expectNear(v[0].uv, {0, 1}, "bottom-left of the frame is the target's last row");

    // The wrong number of offsets: drawn flat instead of read past the end.
    list.clear();
    appendGridMesh(list, 9, BlendMode::Normal, {.columns = 4, .rows = 4, .offsets = offsets});
    EXPECT_EQ(list.vertices().size(), 25u);
    expectNear(list.vertices()[24].position, {800, 480}, "flat");
    EXPECT_TRUE(
        std::all_of(list.indices().begin(), list.indices().end(), [](int i) { return i >= 0 && i < 25; }));
}

TEST(GridMesh, FollowsTheNodeAndShowsDepthInPerspective) {
    // A 100×50 node moved to (200, 100): its picture is sampled where it is
    // on screen, and points are moved in its own space (scaled by 2 here).
    const float depths[] = {0, 0, 0, 100};
    const Vec2 offsets[] = {{0, 0}, {0, 0}, {0, 0}, {1, 1}};
    DrawList list;
    appendGridMesh(list, 3, BlendMode::Normal,
                   {.columns = 1,
                    .rows = 1,
                    .area = {0, 0, 100, 50},
                    .world = {2, 0, 0, 2, 200, 100},
                    .offsets = offsets,
                    .depths = depths});
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), 4u);
    expectNear(v[0].position, {200, 100}, "bottom-left stays");
    expectNear(v[0].uv, {0.25f, 1.0f - 100.0f / 480}, "and samples its own spot");
    expectNear(v[3].uv, {0.5f, 1.0f - 200.0f / 480}, "top-right samples where it was");
    // Moved by (2, 2) on screen, then pushed out from the centre (400, 240)
    // by eye / (eye − 100).
    const float eye = 480 / 1.1566f, k = eye / (eye - 100);
    expectNear(v[3].position, {400 + (402 - 400) * k, 240 + (202 - 240) * k}, "closer to the viewer");
}

}  // namespace
}  // namespace zen

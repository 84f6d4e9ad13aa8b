/*
 * Checks how a draw list gathers geometry into commands: neighbouring draws share one when texture
 * and blend match, and a target change splits them. Vertices and indices sit in two lists shared
 * by all commands, each command holding its own range, so the expected numbers follow from four
 * vertices and six indices per quad.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

Vertex at(float x, float y) {
    return Vertex{{x, y}, {255, 255, 255, 255}, {0, 0}};
}

void quad(DrawList& list, TextureId texture, BlendMode blend) {
    list.addQuad(texture, blend, {at(0, 0), at(1, 0), at(1, 1), at(0, 1)});
}

TEST(DrawList, MergesRunsOfTheSameTextureAndBlendOnly) {
    DrawList list;
    quad(list, 1, BlendMode::Normal);
    quad(list, 1, BlendMode::Normal);
    quad(list, 2, BlendMode::Normal);    // other texture
    quad(list, 2, BlendMode::Additive);  // other blend
    quad(list, 1, BlendMode::Normal);    // back to the first: a new batch, order is kept
    const auto& cmds = list.commands();
    // Five quads give four commands, since only the first two merge.
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].texture, 1u);
    EXPECT_EQ(cmds[0].vertexCount, 8u);
    EXPECT_EQ(cmds[0].indexCount, 12u);
    EXPECT_EQ(cmds[1].texture, 2u);
    EXPECT_EQ(cmds[2].blend, BlendMode::Additive);
    EXPECT_EQ(cmds[3].texture, 1u);
    // The earlier commands hold 8 + 4 + 4 vertices.
    EXPECT_EQ(cmds[3].firstVertex, 16u);
    EXPECT_EQ(list.triangleCount(), 10u);
}

TEST(DrawList, IndicesAreRelativeToTheirCommandAndCoverEachQuadOnce) {
    DrawList list;
    quad(list, 1, BlendMode::Normal);
    quad(list, 3, BlendMode::Normal);
    quad(list, 3, BlendMode::Normal);
    const DrawCommand& second = list.commands()[1];
    // Numbering restarts at 0 for the command, and its second quad is shifted by 4. Index 5
    // therefore means vertex 9 of the whole list, once firstVertex is added.
    std::vector<std::int32_t> got(list.indices().begin() + second.firstIndex,
                                  list.indices().begin() + second.firstIndex + second.indexCount);
    EXPECT_EQ(got, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(second.firstVertex, 4u);
}

TEST(DrawList, TargetsSeparateBatchesAndClearKeepsCapacity) {
    DrawList list;
    list.setTarget(7);
    list.clearTarget({0, 0, 0, 0});
    quad(list, 1, BlendMode::Normal);
    list.setTarget(kNoTexture);
    quad(list, 1, BlendMode::Normal);  // same texture, but outside the target
    const auto& cmds = list.commands();
    // Set target, clear, triangles, set target back, triangles.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::SetTarget);
    EXPECT_EQ(cmds[0].texture, 7u);
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Clear);
    EXPECT_EQ(cmds[3].kind, DrawCommand::Kind::SetTarget);
    EXPECT_EQ(cmds[4].kind, DrawCommand::Kind::Triangles);

    // Taken while the list holds two quads, so the single quad added after clear fits the existing
    // capacity.
    const Vertex* storage = list.vertices().data();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.vertices().empty());
    quad(list, 1, BlendMode::Normal);
    EXPECT_EQ(list.vertices().data(), storage);  // the next frame reuses the memory
    EXPECT_EQ(list.commands()[0].firstVertex, 0u);
}

TEST(DrawList, TrianglesKeepTheirOwnIndexing) {
    DrawList list;
    quad(list, 1, BlendMode::Normal);
    const Vertex fan[] = {at(0, 0), at(2, 0), at(2, 2), at(0, 2), at(1, 3)};
    const std::int32_t indices[] = {0, 1, 2, 0, 2, 3, 3, 2, 4, 4};  // the stray last index is dropped
    list.addTriangles(1, BlendMode::Normal, fan, indices);
    // Same texture and blend as the quad, so the triangles join its command: 4 + 5 vertices, and 6
    // + 9 indices from three whole triangles.
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].vertexCount, 9u);
    EXPECT_EQ(list.commands()[0].indexCount, 15u);
    EXPECT_EQ(list.indices()[6], 4);  // shifted past the quad's four vertices
    // The last index kept is the fan's 4, shifted by 4.
    EXPECT_EQ(list.indices()[14], 8);
}

}  // namespace
}  // namespace zen

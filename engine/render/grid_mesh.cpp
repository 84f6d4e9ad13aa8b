/*
 * Turns a grid description into one textured mesh and appends it to a draw list. It spreads
 * (columns+1)·(rows+1) points over the node's rectangle, moves them by their offsets and depths,
 * and joins neighbours into two triangles per cell. Texture coordinates come from the unmoved
 * points, so moving a point drags the picture along.
 */
#include "engine/render/grid_mesh.h"

#include <vector>

namespace zen {

void appendGridMesh(DrawList& list, TextureId texture, BlendMode blend, const GridMesh& grid) {
    // All four values are divisors further down.
    if (grid.columns < 1 || grid.rows < 1 || grid.textureSize.width <= 0 || grid.textureSize.height <= 0)
        return;
    const auto cols = static_cast<std::size_t>(grid.columns);
    const auto rows = static_cast<std::size_t>(grid.rows);
    const std::size_t points = (cols + 1) * (rows + 1);
    const bool moved = grid.offsets.size() == points;
    const bool deep = grid.depths.size() == points;
    // The eye distance of a 60° field of view over the frame's height.
    const float eye = grid.textureSize.height / 1.1566f;
    const Vec2 centre{grid.textureSize.width * 0.5f, grid.textureSize.height * 0.5f};

    std::vector<Vertex> vertices(points);
    for (std::size_t j = 0; j <= rows; ++j) {
        for (std::size_t i = 0; i <= cols; ++i) {
            const std::size_t k = j * (cols + 1) + i;
            const Vec2 local{
                grid.area.minX() + grid.area.size.width * static_cast<float>(i) / static_cast<float>(cols),
                grid.area.minY() + grid.area.size.height * static_cast<float>(j) / static_cast<float>(rows)};
            const Vec2 still = grid.world.apply(local);
            Vec2 shown = moved ? grid.world.apply(local + grid.offsets[k]) : still;
            // At height 480 the eye is about 415 away, so a depth of 100 scales the distance from
            // the centre by 415/315, about 1.32. Depths of half the eye distance or more are
            // ignored, which keeps the divisor well above zero and the scale below 2.
            if (deep && grid.depths[k] != 0.0f && grid.depths[k] < eye * 0.5f)
                shown = centre + (shown - centre) * (eye / (eye - grid.depths[k]));
            // The target holds the frame with its top row first.
            const Vec2 uv{still.x / grid.textureSize.width, 1.0f - still.y / grid.textureSize.height};
            vertices[k] = {shown, grid.color, uv};
        }
    }
    std::vector<std::int32_t> indices;
    indices.reserve(cols * rows * 6);
    for (std::size_t j = 0; j < rows; ++j) {
        for (std::size_t i = 0; i < cols; ++i) {
            // With 2 columns a row has 3 points, so the first cell has the triangles 0, 1, 4 and
            // 0, 4, 3.
            const auto bl = static_cast<std::int32_t>(j * (cols + 1) + i);
            const auto br = bl + 1;
            const auto tl = bl + static_cast<std::int32_t>(cols + 1);
            const auto tr = tl + 1;
            indices.insert(indices.end(), {bl, br, tr, bl, tr, tl});
        }
    }
    list.addTriangles(texture, blend, vertices, indices);
}

}  // namespace zen

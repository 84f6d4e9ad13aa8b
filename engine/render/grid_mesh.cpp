#include "engine/render/grid_mesh.h"

#include <vector>

namespace zen {

void appendGridMesh(DrawList& list, TextureId texture, BlendMode blend, const GridMesh& grid) {
    if (grid.columns < 1 || grid.rows < 1 || grid.textureSize.width <= 0 || grid.textureSize.height <= 0) return;
    const auto cols = static_cast<std::size_t>(grid.columns);
    const auto rows = static_cast<std::size_t>(grid.rows);
    const std::size_t points = (cols + 1) * (rows + 1);
    const bool moved = grid.offsets.size() == points;

    std::vector<Vertex> vertices(points);
    for (std::size_t j = 0; j <= rows; ++j) {
        for (std::size_t i = 0; i <= cols; ++i) {
            const std::size_t k = j * (cols + 1) + i;
            const Vec2 p{grid.area.minX() + grid.area.size.width * static_cast<float>(i) / static_cast<float>(cols),
                         grid.area.minY() + grid.area.size.height * static_cast<float>(j) / static_cast<float>(rows)};
            // The target holds the frame with its top row first.
            const Vec2 uv{p.x / grid.textureSize.width, 1.0f - p.y / grid.textureSize.height};
            vertices[k] = {moved ? p + grid.offsets[k] : p, grid.color, uv};
        }
    }
    std::vector<std::int32_t> indices;
    indices.reserve(cols * rows * 6);
    for (std::size_t j = 0; j < rows; ++j) {
        for (std::size_t i = 0; i < cols; ++i) {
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

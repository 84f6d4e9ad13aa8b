#pragma once
// Per-vertex displacement of a node's picture, written by grid actions
// (Shaky3D) and read by the renderer. The grid divides the node's content
// rectangle into columns × rows cells; vertices are stored row by row from the
// bottom-left, (columns + 1) × (rows + 1) of them.

#include <cstddef>
#include <vector>

namespace zen {

struct GridOffset {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct GridState {
    int columns = 0;
    int rows = 0;
    std::vector<GridOffset> offsets;

    void resize(int cols, int rowCount) {
        columns = cols;
        rows = rowCount;
        offsets.assign(static_cast<std::size_t>((cols + 1) * (rowCount + 1)), GridOffset{});
    }
    std::size_t vertexCount() const { return offsets.size(); }
    GridOffset& at(int column, int row) {
        return offsets[static_cast<std::size_t>(row * (columns + 1) + column)];
    }
    const GridOffset& at(int column, int row) const {
        return offsets[static_cast<std::size_t>(row * (columns + 1) + column)];
    }
};

}  // namespace zen

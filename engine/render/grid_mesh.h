#pragma once
// The mesh of a grid effect: an area of a rendered image cut into
// columns × rows cells whose corner points are moved, so the image wobbles
// (the shaky grid action). The image is a render target holding the frame,
// one pixel per design point, so a point's texture coordinate is where it
// sat before it moved.

#include <span>

#include "engine/render/draw_list.h"

namespace zen {

struct GridMesh {
    int columns = 1;
    int rows = 1;
    Rect area{0, 0, 800, 480};        // design points covered before displacement
    std::span<const Vec2> offsets;    // (columns+1)·(rows+1), bottom row first; empty = flat
    Size textureSize{800, 480};       // of the target, in pixels
    Color4B color{255, 255, 255, 255};
};

// Offsets of the wrong count are ignored (the grid is drawn flat) rather
// than read past their end.
void appendGridMesh(DrawList& list, TextureId texture, BlendMode blend, const GridMesh& grid);

}  // namespace zen

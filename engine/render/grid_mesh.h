#pragma once
// The mesh of a grid effect: a node's content rectangle cut into
// columns × rows cells whose corner points are moved, so the picture wobbles
// (the shaky grid action). The picture is a render target holding the frame,
// one pixel per design point, so a point's texture coordinate is where it
// sat on screen before it moved.

#include <span>

#include "engine/render/draw_list.h"

namespace zen {

struct GridMesh {
    int columns = 1;
    int rows = 1;
    Rect area{0, 0, 800, 480};  // in the node's space
    Affine world{};             // the node's world transform
    // Per point, (columns+1)·(rows+1) of them, bottom row first, in the
    // node's space. Empty: flat.
    std::span<const Vec2> offsets{};
    // Per point, towards the viewer; seen in perspective, so a point that
    // comes closer moves away from the frame's centre. Empty: none.
    std::span<const float> depths{};
    Size textureSize{800, 480};  // of the target, in pixels
    Color4B color{255, 255, 255, 255};
};

// Offsets or depths of the wrong count are ignored (the grid is drawn flat)
// rather than read past their end.
void appendGridMesh(DrawList& list, TextureId texture, BlendMode blend, const GridMesh& grid);

}  // namespace zen

#pragma once
// SDL 2.26's software renderer draws two triangles as one rectangle copy (or
// fill) when both hold the rectangle's top-left and bottom-right corners
// (SDL's y-down space), their colours are the same and the texture shows
// upright in it. A rectangle copy is a blit: several times cheaper than
// rasterising the triangles, and texel-exact. The draw list's quads share
// the other diagonal (bottom-left to top-right in design space), so SDL
// would rasterise every one of them; their corners are given again in the
// order SDL recognises where that draws the same picture. A mirrored quad
// (negative scale, or turned by 180°) is recognised too: it is copied from a
// flipped copy of its texture part (software_parts.h).

#include <cstddef>

#include "engine/render/draw_list.h"

namespace zen {

// An axis-aligned quad as a rectangle copy.
struct QuadCopy {
    int order[6] = {};  // the two triangles around the top-left to bottom-right diagonal
    // The texture runs right to left (flipX) or bottom to top (flipY) over it.
    bool flipX = false, flipY = false;
    // The texture part it shows: u0 < u1, v0 < v1.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// True when the six indices `in` (two triangles a b c, a c d, as the draw
// list writes a quad) make an axis-aligned rectangle of non-zero size in
// `xy` (target pixels, y down), of one colour, whose texture coordinates lie
// within the texture and follow x and y alone (u with x, v with y: no turn
// by a quarter), growing or falling.
bool axisQuad(const float* xy, const Vertex* vertices, const int* in, QuadCopy& out);

// An axisQuad that SDL can copy as it is: the texture grows to the right and
// downwards (no mirror). `out` then holds the same two triangles around the
// top-left to bottom-right diagonal.
bool uprightQuad(const float* xy, const Vertex* vertices, const int* in, int* out);

}  // namespace zen

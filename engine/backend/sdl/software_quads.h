#pragma once
// SDL 2.26's software renderer draws two triangles as one rectangle copy (or
// fill) when both hold the rectangle's top-left and bottom-right corners
// (SDL's y-down space), their colours are the same and the texture shows
// upright in it. A rectangle copy is a blit: several times cheaper than
// rasterising the triangles, and texel-exact. The draw list's quads share
// the other diagonal (bottom-left to top-right in design space), so SDL
// would rasterise every one of them; their corners are given again in the
// order SDL recognises where that draws the same picture.

#include <cstddef>

#include "engine/render/draw_list.h"

namespace zen {

// True when the six indices `in` (two triangles a b c, a c d, as the draw
// list writes a quad) make an upright rectangle that SDL can copy: an
// axis-aligned rectangle of non-zero size in `xy` (target pixels, y down),
// one colour, texture coordinates within the texture that grow to the right
// and downwards with x and y alone (no mirror, no turn). `out` then holds
// the same two triangles around the top-left to bottom-right diagonal.
bool uprightQuad(const float* xy, const Vertex* vertices, const int* in, int* out);

}  // namespace zen

#pragma once
// Geometry every kind of drawn node shares: which part of a texture a quad
// shows, and quads placed by a node's world transform. Kept apart from the
// nodes so that the rules (rotated atlas pieces, nine-slice caps) are tested
// on their own.

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/draw_list.h"

namespace zen {

// The texture coordinates at a quad's four corners. Explicit corners rather
// than a rectangle, so that atlas pieces stored turned by 90° and flipped
// pieces are the same thing to the code that draws them.
struct QuadUv {
    Vec2 bl{0, 1}, br{1, 1}, tr{1, 0}, tl{0, 0};

    // A piece of a texture of `textureSize` pixels. `pixels` is the piece as
    // stored (top-left origin, the way atlases count); `rotated` means the
    // packer turned it 90° clockwise, so the stored piece is the shown piece
    // with width and height swapped.
    static QuadUv fromPixels(const Rect& pixels, bool rotated, Size textureSize);

    // The part of this quad between fractions s (left→right) and t
    // (bottom→top) of the shown image.
    QuadUv sub(float s0, float t0, float s1, float t1) const;
    QuadUv flipped(bool x, bool y) const;
    Vec2 at(float s, float t) const;
};

// Vertex colour of a node: its displayed colour, its displayed opacity as alpha.
inline Color4B vertexColor(Color3B color, std::uint8_t opacity) {
    return {color.r, color.g, color.b, opacity};
}

// Four vertices covering `local` (in the node's space) placed by `world`, in
// the corner order the draw list expects.
inline void writeQuad(Vertex* out, const Affine& world, const Rect& local, const QuadUv& uv, Color4B color) {
    const float x0 = local.minX(), x1 = local.maxX(), y0 = local.minY(), y1 = local.maxY();
    out[0] = {world.apply({x0, y0}), color, uv.bl};
    out[1] = {world.apply({x1, y0}), color, uv.br};
    out[2] = {world.apply({x1, y1}), color, uv.tr};
    out[3] = {world.apply({x0, y1}), color, uv.tl};
}

// Cap sizes of a nine-slice image, in the image's pixels.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Nine quads drawing an image of `imageSize` over `size` (origin at the
// node's origin): corners keep their size, edges stretch along one axis, the
// centre along both. When `size` is smaller than two caps together the caps
// shrink in proportion instead of overlapping. Empty slices are left out.
void appendNineSlice(DrawList& list, TextureId texture, BlendMode blend, const Affine& world, Size size,
                     const QuadUv& image, Size imageSize, Insets insets, Color4B color);

}  // namespace zen

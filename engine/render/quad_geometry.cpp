/*
 * Computes which part of a texture each quad corner shows and cuts nine-slice images into quads.
 * fromPixels settles rotation once by assigning corners; at, sub and flipped then work on those
 * corners alone and need not know how the piece is stored. appendNineSlice cuts the image and the
 * node with the same slices helper, then pairs the matching cells through sub and writeQuad.
 */
#include "engine/render/quad_geometry.h"

#include <algorithm>

namespace zen {
namespace {

Vec2 lerp(Vec2 a, Vec2 b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// Splits `length` into cap, middle, cap; caps shrink together when they do
// not fit.
void slices(float length, float capLow, float capHigh, float (&edges)[4]) {
    capLow = std::max(capLow, 0.0f);
    capHigh = std::max(capHigh, 0.0f);
    const float caps = capLow + capHigh;
    // Length 30 with caps 20 and 40 gives k = 0.5 and edges 0, 10, 10, 30: the middle is empty and
    // nothing overlaps.
    if (caps > length && caps > 0) {
        const float k = length / caps;
        capLow *= k;
        capHigh *= k;
    }
    edges[0] = 0;
    edges[1] = capLow;
    edges[2] = length - capHigh;
    edges[3] = length;
}

}  // namespace

QuadUv QuadUv::fromPixels(const Rect& pixels, bool rotated, Size textureSize) {
    // A size of zero becomes 1 to keep the divisions below finite.
    const float tw = textureSize.width > 0 ? textureSize.width : 1;
    const float th = textureSize.height > 0 ? textureSize.height : 1;
    const float u0 = pixels.minX() / tw, u1 = pixels.maxX() / tw;
    const float v0 = pixels.minY() / th, v1 = pixels.maxY() / th;  // v0 is the stored piece's top
    QuadUv q;
    if (!rotated) {
        // Pixel rows count downwards while the node's y runs upwards, so the bottom corners take
        // the larger v.
        q.bl = {u0, v1};
        q.br = {u1, v1};
        q.tr = {u1, v0};
        q.tl = {u0, v0};
    } else {
        // Turned clockwise when stored: the shown top-left corner sits at the
        // stored top-right, the shown bottom-left at the stored top-left.
        q.bl = {u0, v0};
        q.br = {u0, v1};
        q.tr = {u1, v1};
        q.tl = {u1, v0};
    }
    return q;
}

// Blends along the bottom and top edges by s, then between them by t, which also holds for turned
// or flipped corners.
Vec2 QuadUv::at(float s, float t) const {
    return lerp(lerp(bl, br, s), lerp(tl, tr, s), t);
}

QuadUv QuadUv::sub(float s0, float t0, float s1, float t1) const {
    return {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
}

QuadUv QuadUv::flipped(bool x, bool y) const {
    QuadUv q = *this;
    if (x) {
        std::swap(q.bl, q.br);
        std::swap(q.tl, q.tr);
    }
    if (y) {
        std::swap(q.bl, q.tl);
        std::swap(q.br, q.tr);
    }
    return q;
}

void appendNineSlice(DrawList& list, TextureId texture, BlendMode blend, const Affine& world, Size size,
                     const QuadUv& image, Size imageSize, Insets insets, Color4B color) {
    if (size.width <= 0 || size.height <= 0 || imageSize.width <= 0 || imageSize.height <= 0) return;
    // Source fractions of the image, destination positions in the node.
    float sx[4], sy[4], dx[4], dy[4];
    slices(imageSize.width, insets.left, insets.right, sx);
    slices(imageSize.height, insets.bottom, insets.top, sy);
    // The node's caps come from the image's caps after any shrinking, and must be read before sx
    // and sy become fractions below. An image 30 wide with insets of 10, on a node 100 wide, gives
    // sx 0, 10, 20, 30 and dx 0, 10, 90, 100.
    slices(size.width, sx[1], imageSize.width - sx[2], dx);
    slices(size.height, sy[1], imageSize.height - sy[2], dy);
    for (float& v : sx) v /= imageSize.width;
    for (float& v : sy) v /= imageSize.height;

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // An inset of 0 or a squeezed-out middle makes two edges equal, so fewer than nine
            // quads may be written.
            if (dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row]) continue;
            const Rect local(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            writeQuad(list.appendQuads(texture, blend, 1), world, local,
                      image.sub(sx[col], sy[row], sx[col + 1], sy[row + 1]), color);
        }
    }
}

}  // namespace zen

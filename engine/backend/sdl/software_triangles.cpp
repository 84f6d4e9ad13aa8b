/*
 * Finds triangles whose area multiplied by their largest texel coordinate would pass a 32-bit
 * limit, and rebuilds a mesh with those cut into quarters. The check and the cutting share one
 * test, so a mesh that passes the check would leave the splitter with its triangles uncut. Cutting
 * works on float copies of the vertices, and each triangle written out gets three vertices of its
 * own.
 */
#include "engine/backend/sdl/software_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zen {
namespace {

// SDL keeps positions with one fractional bit, so its area is 4 × the
// doubled area in pixels. Kept well under 2^31: SDL truncates positions and
// texels on its own, and a few pixels either way must not tip it over.
constexpr double kLimit = 0.75 * 2147483647.0;
// Bounds the recursion to 4^8 = 65536 pieces per triangle; a piece at this depth is emitted
// without being tested.
constexpr int kMaxDepth = 8;

// Colours stay float through the cuts so that rounding happens once, in channel(): halfway between
// 0 and 255 is held as 127.5 and ends as 128.
struct Corner {
    float x, y;
    float u, v;
    float r, g, b, a;
};

Corner cornerOf(const float* xy, const Vertex& in, int index) {
    return {xy[2 * index],
            xy[2 * index + 1],
            in.uv.x,
            in.uv.y,
            static_cast<float>(in.color.r),
            static_cast<float>(in.color.g),
            static_cast<float>(in.color.b),
            static_cast<float>(in.color.a)};
}

Corner midpoint(const Corner& p, const Corner& q) {
    return {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f,
            (p.r + q.r) * 0.5f, (p.g + q.g) * 0.5f, (p.b + q.b) * 0.5f, (p.a + q.a) * 0.5f};
}

// For right-angled sides of 1920 and 1080, area is 8294400; a corner at texel 806 gives about
// 6.7e9 against a limit of about 1.6e9. The quarter keeping that corner gives 1.67e9, still over,
// and its own quarter 4.2e8, which passes.
bool overflows(const Corner& a, const Corner& b, const Corner& c, int tw, int th) {
    const double cross = std::fabs(static_cast<double>(b.x - a.x) * static_cast<double>(c.y - a.y) -
                                   static_cast<double>(b.y - a.y) * static_cast<double>(c.x - a.x));
    const double area = 4.0 * cross;
    double texel = 0;
    for (const Corner* p : {&a, &b, &c}) {
        texel = std::max(
            {texel, std::fabs(static_cast<double>(p->u) * tw), std::fabs(static_cast<double>(p->v) * th)});
    }
    // The added 1 keeps the area itself under the limit when every texel coordinate is 0.
    return area * (texel + 1.0) > kLimit;
}

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void emit(const Corner& p, SoftwareMesh& out) {
    out.xy.push_back(p.x);
    out.xy.push_back(p.y);
    out.uv.push_back(p.u);
    out.uv.push_back(p.v);
    out.colors.push_back({channel(p.r), channel(p.g), channel(p.b), channel(p.a)});
}

void split(const Corner& a, const Corner& b, const Corner& c, int tw, int th, int depth, SoftwareMesh& out) {
    if (depth >= kMaxDepth || !overflows(a, b, c, tw, th)) {
        emit(a, out);
        emit(b, out);
        emit(c, out);
        return;
    }
    // Midpoint cuts keep the winding and the affine texture mapping.
    const Corner ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    split(a, ab, ca, tw, th, depth + 1, out);
    split(ab, b, bc, tw, th, depth + 1, out);
    split(ca, bc, c, tw, th, depth + 1, out);
    split(ab, bc, ca, tw, th, depth + 1, out);
}

}  // namespace

void SoftwareMesh::clear() {
    xy.clear();
    colors.clear();
    uv.clear();
}

bool trianglesOverflowSoftwareBlit(const float* xy, const Vertex* vertices, const int* indices,
                                   std::size_t indexCount, int textureWidth, int textureHeight) {
    // Written as i + 2 because indexCount is unsigned: indexCount - 2 would wrap for an empty
    // list.
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (overflows(cornerOf(xy, vertices[ia], ia), cornerOf(xy, vertices[ib], ib),
                      cornerOf(xy, vertices[ic], ic), textureWidth, textureHeight)) {
            return true;
        }
    }
    return false;
}

void splitForSoftwareBlit(const float* xy, const Vertex* vertices, const int* indices, std::size_t indexCount,
                          int textureWidth, int textureHeight, SoftwareMesh& out) {
    // Emptied before the input is read, so `xy` must not point into `out`.
    out.clear();
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        split(cornerOf(xy, vertices[ia], ia), cornerOf(xy, vertices[ib], ib), cornerOf(xy, vertices[ic], ic),
              textureWidth, textureHeight, 0, out);
    }
}

}  // namespace zen

#include "engine/backend/sdl/software_quads.h"

#include <algorithm>
#include <cstring>

namespace zen {
namespace {

bool sameColor(const Color4B& a, const Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool inUnit(float t) {
    return t >= 0.0f && t <= 1.0f;
}

}  // namespace

bool axisQuad(const float* xy, const Vertex* vertices, const int* in, QuadCopy& out) {
    if (in[3] != in[0] || in[4] != in[2]) return false;
    const int corners[4] = {in[0], in[1], in[2], in[5]};
    if (corners[1] == corners[0] || corners[2] == corners[0] || corners[3] == corners[0] ||
        corners[2] == corners[1] || corners[3] == corners[1] || corners[3] == corners[2])
        return false;
    float left = xy[2 * corners[0]], right = left, top = xy[2 * corners[0] + 1], bottom = top;
    for (const int k : corners) {
        const float x = xy[2 * k], y = xy[2 * k + 1];
        left = x < left ? x : left;
        right = x > right ? x : right;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }
    if (!(left < right) || !(top < bottom)) return false;
    // Each corner of the rectangle exactly once.
    int tl = -1, tr = -1, br = -1, bl = -1;
    for (const int k : corners) {
        const float x = xy[2 * k], y = xy[2 * k + 1];
        int* slot = nullptr;
        if (x == left && y == top) slot = &tl;
        if (x == right && y == top) slot = &tr;
        if (x == right && y == bottom) slot = &br;
        if (x == left && y == bottom) slot = &bl;
        if (!slot || *slot >= 0) return false;
        *slot = k;
    }
    const Color4B& colour = vertices[tl].color;
    if (!sameColor(colour, vertices[tr].color) || !sameColor(colour, vertices[br].color) ||
        !sameColor(colour, vertices[bl].color))
        return false;
    const Vec2 a = vertices[tl].uv, b = vertices[br].uv;
    const Vec2 ur = vertices[tr].uv, ul = vertices[bl].uv;
    // u follows x alone, v follows y alone.
    if (ur.x != b.x || ur.y != a.y || ul.x != a.x || ul.y != b.y) return false;
    if (a.x == b.x || a.y == b.y) return false;
    if (!inUnit(a.x) || !inUnit(b.x) || !inUnit(a.y) || !inUnit(b.y)) return false;
    const int order[6] = {tl, tr, br, tl, br, bl};
    std::memcpy(out.order, order, sizeof(order));
    out.flipX = b.x < a.x;
    out.flipY = b.y < a.y;
    out.u0 = std::min(a.x, b.x);
    out.u1 = std::max(a.x, b.x);
    out.v0 = std::min(a.y, b.y);
    out.v1 = std::max(a.y, b.y);
    return true;
}

bool uprightQuad(const float* xy, const Vertex* vertices, const int* in, int* out) {
    QuadCopy quad;
    if (!axisQuad(xy, vertices, in, quad) || quad.flipX || quad.flipY) return false;
    std::memcpy(out, quad.order, sizeof(quad.order));
    return true;
}

}  // namespace zen

#pragma once
// SDL 2.26's software renderer draws a textured triangle with integer
// arithmetic that multiplies a texel coordinate by the triangle's doubled
// area (in half pixels) in 32 bits. A large triangle far into a large atlas
// (a full-screen background at x 806 of a 2048 texture) overflows it and
// samples a mirrored, shifted part of the texture. Such triangles are cut
// into smaller ones with the same mapping before SDL sees them; every other
// triangle is drawn exactly as given.

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "engine/render/draw_list.h"

namespace zen {

struct SoftwareMesh {
    std::vector<float> xy;  // positions in the target's pixels, y down
    std::vector<SDL_Color> colors;
    std::vector<float> uv;
    std::size_t vertexCount() const { return colors.size(); }
    void clear();
};

// True when a triangle of the mesh (`xy`: the vertices' positions as SDL gets
// them; `indices`: triangles into `vertices`) would overflow on a texture of
// `textureWidth` × `textureHeight`.
bool trianglesOverflowSoftwareBlit(const float* xy, const Vertex* vertices, const int* indices,
                                   std::size_t indexCount, int textureWidth, int textureHeight);

// The same triangles as an unindexed list in `out`, the overflowing ones cut
// into quarters until each is safe.
void splitForSoftwareBlit(const float* xy, const Vertex* vertices, const int* indices, std::size_t indexCount,
                          int textureWidth, int textureHeight, SoftwareMesh& out);

}  // namespace zen

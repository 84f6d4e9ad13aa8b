// SdlRenderer's drawing on SDL's software renderer, and Premultiplied where
// the renderer cannot blend it (see sdl_renderer.h).

#include <algorithm>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/software_quads.h"
#include "engine/backend/sdl/software_triangles.h"
#include "engine/base/log.h"

namespace zen {

void SdlRenderer::drawSoftware(Slot* textured, const Vertex* in, const int* indices, const DrawCommand& cmd) {
    const std::uint32_t n = cmd.indexCount;
    quadOrder_.assign(indices, indices + n);
    copied_.assign(n / 3, 0);
    // SDL fills an untextured rectangle blending as Normal whatever the
    // mode: only those stay copies.
    const bool copies = textured || cmd.blend == BlendMode::Normal;
    for (std::uint32_t t = 0; copies && t + 6 <= n;) {
        if (uprightQuad(scratch_.data(), in, indices + t, quadOrder_.data() + t)) {
            copied_[t / 3] = copied_[t / 3 + 1] = 1;
            t += 6;
        } else {
            t += 3;
        }
    }
    const Way plain{sdlBlend(cmd.blend), false};
    // The way of triangle t, an upright quad's two taking the same one.
    const auto wayOf = [&](std::uint32_t t, bool& empty) {
        if (!shortcuts_) return plain;
        const Way way = cheapestWay(textured, in, quadOrder_.data() + t, cmd.blend, empty);
        if (!copied_[t / 3]) return way;
        bool otherEmpty = false;
        const Way other = cheapestWay(textured, in, quadOrder_.data() + t + 3, cmd.blend, otherEmpty);
        empty = empty && otherEmpty;
        if (otherEmpty || way == other) return way;
        return empty ? other : plain;
    };
    // Runs of triangles drawn the same way, copied or not, in order.
    std::uint32_t runStart = 0;
    Way run{};
    bool runCopied = false;
    const auto flush = [&](std::uint32_t end) {
        const int* runIndices = quadOrder_.data() + runStart;
        if (runCopied)
            drawRun(textured, in, cmd.vertexCount, runIndices, end - runStart, run);
        else
            drawSoftwareTriangles(textured, in, cmd.vertexCount, runIndices, end - runStart, run);
    };
    for (std::uint32_t t = 0; t < n;) {
        const bool copied = copied_[t / 3] != 0;
        bool empty = false;
        const Way way = wayOf(t, empty);
        if (t == 0) {
            run = way;
            runCopied = copied;
        } else if (copied != runCopied || (!empty && !(way == run))) {
            flush(t);
            runStart = t;
            run = way;
            runCopied = copied;
        }
        t += copied ? 6 : 3;
    }
    if (n > 0) flush(n);
}

void SdlRenderer::drawSoftwareTriangles(Slot* textured, const Vertex* in, std::uint32_t vertexCount,
                                        const int* indices, std::uint32_t indexCount, Way way) {
    if (indexCount == 0) return;
    if (!textured || !trianglesOverflowSoftwareBlit(scratch_.data(), in, indices, indexCount, textured->width,
                                                    textured->height)) {
        drawRun(textured, in, vertexCount, indices, indexCount, way);
        return;
    }
    splitForSoftwareBlit(scratch_.data(), in, indices, indexCount, textured->width, textured->height, split_);
    constexpr int kUvStride = 2 * static_cast<int>(sizeof(float));
    drawMesh(textured,
             Mesh{split_.xy.data(), split_.colors.data(), static_cast<int>(sizeof(SDL_Color)), split_.uv.data(),
                  kUvStride, static_cast<int>(split_.vertexCount()), nullptr, 0},
             way);
}

SDL_Texture* SdlRenderer::opaqueColours(Slot& s) {
    if (s.colours && s.coloursCurrent && !s.target) return s.colours;
    if (!s.colours) {
        s.colours = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, s.width, s.height);
        if (!s.colours) {
            log("cannot draw a %dx%d texture premultiplied: %s", s.width, s.height, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(s.colours, scaleMode(s.linear));
        SDL_SetTextureBlendMode(s.colours, SDL_BLENDMODE_ADD);
    }
    // White times the texture's colours, alpha left at 255.
    SDL_SetRenderTarget(renderer_, s.colours);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    SDL_SetTextureColorMod(s.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(s.texture, 255);
    setBlend(&s, SDL_BLENDMODE_MOD);
    SDL_RenderCopy(renderer_, s.texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, bound_);
    s.coloursCurrent = true;
    return s.colours;
}

void SdlRenderer::drawPremultiplied(Slot* textured, const Mesh& mesh) {
    SDL_Texture* colours = textured ? opaqueColours(*textured) : nullptr;
    if (textured && !colours) return;
    passColors_.resize(static_cast<std::size_t>(mesh.vertexCount));
    const auto* source = reinterpret_cast<const unsigned char*>(mesh.colors);
    const auto colourAt = [&](int i) {
        return *reinterpret_cast<const SDL_Color*>(source + static_cast<std::ptrdiff_t>(i) * mesh.colorStride);
    };
    Mesh pass = mesh;
    pass.colors = passColors_.data();
    pass.colorStride = static_cast<int>(sizeof(SDL_Color));
    // Black at the source's alpha: the destination times (1 − alpha).
    for (int i = 0; i < mesh.vertexCount; ++i) passColors_[static_cast<std::size_t>(i)] = {0, 0, 0, colourAt(i).a};
    setBlend(textured, SDL_BLENDMODE_BLEND);
    if (!geometry(textured ? textured->texture : nullptr, pass)) return;
    // Then the source's colours added as they are (alpha 255: not weighed).
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const SDL_Color c = colourAt(i);
        passColors_[static_cast<std::size_t>(i)] = {c.r, c.g, c.b, 255};
    }
    if (!textured) setBlend(nullptr, SDL_BLENDMODE_ADD);
    geometry(colours, pass);
}

}  // namespace zen

// Premultiplied where SDL's renderer cannot blend it (see sdl_renderer.h).

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/base/log.h"

namespace zen {

SDL_Texture* SdlRenderer::opaqueColours(Slot& s, const SDL_Rect& part) {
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
    // White times the texture's colours, alpha left at 255: for an image
    // all of it, once; for a target the part drawn now, each time.
    const SDL_Rect all{0, 0, s.width, s.height};
    const SDL_Rect& area = s.target ? part : all;
    SDL_SetRenderTarget(renderer_, s.colours);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    setBlend(nullptr, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetTextureColorMod(s.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(s.texture, 255);
    setBlend(&s, SDL_BLENDMODE_MOD);
    SDL_RenderCopy(renderer_, s.texture, &area, &area);
    SDL_SetRenderTarget(renderer_, bound_);
    s.coloursCurrent = true;
    return s.colours;
}

void SdlRenderer::drawPremultiplied(Slot* textured, const Mesh& mesh) {
    SDL_Texture* colours = nullptr;
    const auto* source = reinterpret_cast<const unsigned char*>(mesh.colors);
    const auto colourAt = [&](int i) {
        return *reinterpret_cast<const SDL_Color*>(source +
                                                   static_cast<std::ptrdiff_t>(i) * mesh.colorStride);
    };
    if (textured) {
        // The texels the mesh can sample, a texel over on each side.
        const auto* uvBytes = reinterpret_cast<const unsigned char*>(mesh.uv);
        float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
        for (int i = 0; i < mesh.vertexCount; ++i) {
            const auto* uv =
                reinterpret_cast<const float*>(uvBytes + static_cast<std::ptrdiff_t>(i) * mesh.uvStride);
            u0 = std::min(u0, uv[0]);
            u1 = std::max(u1, uv[0]);
            v0 = std::min(v0, uv[1]);
            v1 = std::max(v1, uv[1]);
        }
        const auto w = static_cast<float>(textured->width), h = static_cast<float>(textured->height);
        const int x0 = std::clamp(static_cast<int>(std::floor(u0 * w)) - 1, 0, textured->width);
        const int y0 = std::clamp(static_cast<int>(std::floor(v0 * h)) - 1, 0, textured->height);
        const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * w)) + 1, 0, textured->width);
        const int y1 = std::clamp(static_cast<int>(std::ceil(v1 * h)) + 1, 0, textured->height);
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
        bool opaqueTint = true;
        for (int i = 0; i < mesh.vertexCount && opaqueTint; ++i) opaqueTint = colourAt(i).a == 255;
        if (textured->target && opaqueTint) {
            // A target drawn back untinted in alpha: once, from its picture
            // with the colours divided by alpha, blended as Normal.
            if (SDL_Texture* straight = straightColours(*textured, part)) {
                geometry(straight, mesh);
                return;
            }
        }
        colours = opaqueColours(*textured, part);
        if (!colours) return;
    }
    passColors_.resize(static_cast<std::size_t>(mesh.vertexCount));
    Mesh pass = mesh;
    pass.colors = passColors_.data();
    pass.colorStride = static_cast<int>(sizeof(SDL_Color));
    // Black at the source's alpha: the destination times (1 − alpha).
    for (int i = 0; i < mesh.vertexCount; ++i)
        passColors_[static_cast<std::size_t>(i)] = {0, 0, 0, colourAt(i).a};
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

SDL_Texture* SdlRenderer::straightColours(Slot& s, const SDL_Rect& part) {
    const SDL_Rect& had = s.straightPart;
    if (s.straight && s.straightOf == s.drawnInto && part.x >= had.x && part.y >= had.y &&
        part.x + part.w <= had.x + had.w && part.y + part.h <= had.y + had.h)
        return s.straight;
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(format_, &bits, &r, &g, &b, &a) || bits != 32 || a == 0) return nullptr;
    if (!s.straight) {
        s.straight = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
        if (!s.straight) return nullptr;
        SDL_SetTextureScaleMode(s.straight, scaleMode(s.linear));
        SDL_SetTextureBlendMode(s.straight, SDL_BLENDMODE_BLEND);
    }
    straight_.resize(static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h));
    const bool read = SDL_SetRenderTarget(renderer_, s.texture) == 0 &&
                      SDL_RenderReadPixels(renderer_, &part, format_, straight_.data(), part.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, bound_);
    if (!read) return nullptr;
    const auto shiftOf = [](Uint32 mask) {
        int shift = 0;
        while (((mask >> shift) & 1u) == 0) ++shift;
        return shift;
    };
    const int alphaShift = shiftOf(a);
    const std::array<Uint32, 3> masks{r, g, b};
    const std::array<int, 3> shifts{shiftOf(r), shiftOf(g), shiftOf(b)};
    for (std::uint32_t& p : straight_) {
        const std::uint32_t alpha = (p & a) >> alphaShift;
        if (alpha == 255) continue;
        if (alpha == 0) {
            p = 0;
            continue;
        }
        std::uint32_t out = p & a;
        for (std::size_t k = 0; k < masks.size(); ++k) {
            const std::uint32_t c = (p & masks[k]) >> shifts[k];
            out |= std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha) << shifts[k];
        }
        p = out;
    }
    if (SDL_UpdateTexture(s.straight, &part, straight_.data(), part.w * 4) != 0) return nullptr;
    s.straightOf = s.drawnInto;
    s.straightPart = part;
    return s.straight;
}

}  // namespace zen

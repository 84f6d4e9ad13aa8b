// SdlRenderer's drawing on SDL's software renderer (see sdl_renderer.h).

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/software_blend.h"
#include "engine/backend/sdl/software_parts.h"
#include "engine/backend/sdl/software_quads.h"
#include "engine/backend/sdl/software_triangles.h"
#include "engine/base/log.h"

namespace zen {

void SdlRenderer::drawSoftware(Slot* textured, const Vertex* in, const int* indices, const DrawCommand& cmd) {
    const std::uint32_t n = cmd.indexCount;
    quadOrder_.assign(indices, indices + n);
    copied_.assign(n / 3, kDrawn);
    quadCopies_.resize(n / 3);
    // SDL fills an untextured rectangle blending as Normal whatever the
    // mode: only those stay copies.
    const bool copies = textured || cmd.blend == BlendMode::Normal;
    // Parts are copied in one pass: not for Premultiplied where it takes two.
    const bool parts = textured && sdlBlend(cmd.blend) != kTwoPasses;
    for (std::uint32_t t = 0; copies && t + 6 <= n;) {
        QuadCopy& quad = quadCopies_[t / 3];
        if (!axisQuad(scratch_.data(), in, indices + t, quad)) {
            t += 3;
            continue;
        }
        const bool mirrored = quad.flipX || quad.flipY;
        const bool exact = !textured || unscaled(*textured, in, quad.order);
        unsigned char how = kDrawn;
        if (!mirrored && (exact || !partial_))
            how = kCopied;
        else if (parts && (mirrored || partial_) && parts_->fits(partKey(*textured, quad, false)))
            how = kPart;
        if (how != kDrawn || !mirrored) std::copy(quad.order, quad.order + 6, quadOrder_.data() + t);
        copied_[t / 3] = copied_[t / 3 + 1] = how;
        t += 6;
    }
    const Way plain{sdlBlend(cmd.blend), false};
    // The way of triangle t, a quad's two taking the same one.
    const auto wayOf = [&](std::uint32_t t, bool& empty) {
        if (!shortcuts_) return plain;
        const Way way = cheapestWay(textured, in, quadOrder_.data() + t, cmd.blend, empty);
        if (copied_[t / 3] == kDrawn) return way;
        bool otherEmpty = false;
        const Way other = cheapestWay(textured, in, quadOrder_.data() + t + 3, cmd.blend, otherEmpty);
        empty = empty && otherEmpty;
        if (otherEmpty || way == other) return way;
        return empty ? other : plain;
    };
    // Runs of triangles drawn the same way, copied or not, in order.
    std::uint32_t runStart = 0;
    Way run{};
    unsigned char runHow = kDrawn;
    const auto flush = [&](std::uint32_t end) {
        const int* runIndices = quadOrder_.data() + runStart;
        // An opaque copy straight onto a window without alpha: big ones
        // from parts in its own layout.
        const bool opaque = runHow == kCopied && textured && run.blend == SDL_BLENDMODE_NONE && !bound_;
        if (runHow == kPart || opaque)
            drawParts(*textured, cmd.texture, in, indices, runStart, end, run, cmd.vertexCount, opaque);
        else if (runHow == kCopied && textured && ownBlend_ && !bound_)
            drawCopies(*textured, in, runStart, end, run, cmd.vertexCount);
        else if (runHow == kCopied)
            drawRun(textured, in, cmd.vertexCount, runIndices, end - runStart, run);
        else
            drawSoftwareTriangles(textured, in, cmd.vertexCount, runIndices, end - runStart, run);
    };
    for (std::uint32_t t = 0; t < n;) {
        const unsigned char how = copied_[t / 3];
        bool empty = false;
        const Way way = wayOf(t, empty);
        if (t == 0) {
            run = way;
            runHow = how;
        } else if (how != runHow || (!empty && !(way == run))) {
            flush(t);
            runStart = t;
            run = way;
            runHow = how;
        }
        t += how != kDrawn ? 6 : 3;
    }
    if (n > 0) flush(n);
}

SoftwareParts::Key SdlRenderer::partKey(const Slot& textured, const QuadCopy& quad, bool opaque) const {
    // The texels and the pixel size SDL would give the copy.
    const auto tw = static_cast<float>(textured.width), th = static_cast<float>(textured.height);
    SoftwareParts::Key key;
    key.from.x = static_cast<int>(quad.u0 * tw);
    key.from.y = static_cast<int>(quad.v0 * th);
    key.from.w = static_cast<int>(quad.u1 * tw - static_cast<float>(key.from.x));
    key.from.h = static_cast<int>(quad.v1 * th - static_cast<float>(key.from.y));
    const float* tl = &scratch_[2 * static_cast<std::size_t>(quad.order[0])];
    const float* br = &scratch_[2 * static_cast<std::size_t>(quad.order[2])];
    key.width = static_cast<int>(br[0] - tl[0]);
    key.height = static_cast<int>(br[1] - tl[1]);
    key.flipX = quad.flipX;
    key.flipY = quad.flipY;
    key.opaque = opaque;
    key.generation = textured.generation;
    return key;
}

void SdlRenderer::drawParts(Slot& textured, TextureId id, const Vertex* in, const int* indices,
                            std::uint32_t begin, std::uint32_t end, Way way, std::uint32_t vertexCount,
                            bool opaque) {
    // Opaque quads without a part are copied as they are, together.
    std::uint32_t copies = begin;
    const auto copyUpTo = [&](std::uint32_t t) {
        if (t > copies) drawRun(&textured, in, vertexCount, quadOrder_.data() + copies, t - copies, way);
    };
    for (std::uint32_t t = begin; t < end; t += 6) {
        const QuadCopy& quad = quadCopies_[t / 3];
        SoftwareParts::Key key = partKey(textured, quad, opaque);
        key.source = id;
        SoftwareParts::Part* part = parts_->find(key, textured.texture, bound_);
        if (!part) {
            // Drawn as given instead.
            if (!opaque) drawSoftwareTriangles(&textured, in, vertexCount, indices + t, 6, way);
            continue;
        }
        copyUpTo(t);
        copies = t + 6;
        // The quad's own corners, the part's texels upright over it.
        const int corners[4] = {quad.order[0], quad.order[1], quad.order[2], quad.order[5]};
        float xy[8];
        positionsOf(corners, 4, xy);
        SDL_Color colours[4];
        for (int k = 0; k < 4; ++k) colours[k] = *reinterpret_cast<const SDL_Color*>(&in[corners[k]].color);
        static constexpr float kUv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
        const SDL_Rect whole{0, 0, key.width, key.height};
        const SDL_Rect to{static_cast<int>(xy[0]), static_cast<int>(xy[1]), key.width, key.height};
        if (ownable(part->texture, whole, to, way.blend) &&
            ownCopy(part->texture, whole, to, colours[0], way.blend))
            continue;
        if (part->blend != way.blend) {
            SDL_SetTextureBlendMode(part->texture, way.blend);
            part->blend = way.blend;
        }
        geometry(part->texture, Mesh{xy, colours, static_cast<int>(sizeof(SDL_Color)), kUv,
                                     2 * static_cast<int>(sizeof(float)), 4, kOrder, 6});
    }
    if (opaque) copyUpTo(end);
}

void SdlRenderer::drawCopies(Slot& textured, const Vertex* in, std::uint32_t begin, std::uint32_t end,
                             Way way, std::uint32_t vertexCount) {
    // Copies left to SDL go together, up to the next one drawn here.
    std::uint32_t given = begin;
    for (std::uint32_t t = begin; t < end; t += 6) {
        const QuadCopy& quad = quadCopies_[t / 3];
        const SoftwareParts::Key key = partKey(textured, quad, false);
        const float* tl = &scratch_[2 * static_cast<std::size_t>(quad.order[0])];
        const SDL_Rect to{static_cast<int>(tl[0]), static_cast<int>(tl[1]), key.width, key.height};
        const SDL_Color colour = *reinterpret_cast<const SDL_Color*>(&in[quad.order[0]].color);
        if (!ownable(textured.texture, key.from, to, way.blend)) continue;
        if (t > given) drawRun(&textured, in, vertexCount, quadOrder_.data() + given, t - given, way);
        given = t;
        if (ownCopy(textured.texture, key.from, to, colour, way.blend)) given = t + 6;
    }
    if (end > given) drawRun(&textured, in, vertexCount, quadOrder_.data() + given, end - given, way);
}

bool SdlRenderer::ownable(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to,
                          SDL_BlendMode blend) const {
    if (!ownBlend_ || bound_ || from.w != to.w || from.h != to.h || from.w <= 0 || from.h <= 0) return false;
    // Any colour: software_blend.h blends each as SDL would.
    if (blend != SDL_BLENDMODE_ADD && blend != SDL_BLENDMODE_BLEND) return false;
    int access = 0;
    return SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_STREAMING;
}

bool SdlRenderer::ownCopy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color colour,
                          SDL_BlendMode blend) {
    SDL_RenderFlush(renderer_);  // what came before is drawn first
    SDL_Surface* window = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    int tw = 0, th = 0;
    if (!window || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    // Clipped as SDL clips a blit: the source to the texture, then both to
    // the part being drawn (or the surface), by the same amounts.
    SDL_Rect clip{0, 0, window->w, window->h};
    if (clip_ && !SDL_IntersectRect(clip_, &clip, &clip)) return true;
    int sx = from.x, sy = from.y, dx = to.x, dy = to.y, w = from.w, h = from.h;
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    w = std::min(w, tw - sx);
    h = std::min(h, th - sy);
    if (const int cut = clip.x - dx; cut > 0) {
        w -= cut;
        dx += cut;
        sx += cut;
    }
    if (const int cut = clip.y - dy; cut > 0) {
        h -= cut;
        dy += cut;
        sy += cut;
    }
    w = std::min(w, clip.x + clip.w - dx);
    h = std::min(h, clip.y + clip.h - dy);
    if (w <= 0 || h <= 0) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    BlendCopy copy;
    copy.source = static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(sy) * pitch + 4 * sx;
    copy.sourcePitch = pitch;
    copy.destination = static_cast<std::uint8_t*>(window->pixels) +
                       static_cast<std::ptrdiff_t>(dy) * window->pitch + 4 * static_cast<std::ptrdiff_t>(dx);
    copy.destinationPitch = window->pitch;
    copy.width = w;
    copy.height = h;
    // The colour in the order of the pixels' bytes (alpha last in both).
    const bool bgra = format_ == SDL_PIXELFORMAT_ARGB8888;
    copy.modulation[0] = bgra ? colour.b : colour.r;
    copy.modulation[1] = colour.g;
    copy.modulation[2] = bgra ? colour.r : colour.b;
    copy.modulation[3] = colour.a;
    // SDL takes its per-pixel alpha blitter for an unmodulated Normal copy.
    const bool modulated = colour.r != 255 || colour.g != 255 || colour.b != 255 || colour.a != 255;
    copy.blend = blend == SDL_BLENDMODE_ADD ? CopyBlend::Additive
                 : modulated                ? CopyBlend::Normal
                                            : CopyBlend::Untinted;
    blendCopy(copy);
    SDL_UnlockTexture(texture);
    ++stats_.drawCalls;
    stats_.triangles += 2;
    return true;
}

bool SdlRenderer::unscaled(const Slot& textured, const Vertex* in, const int* order) const {
    const float* a = &scratch_[2 * static_cast<std::size_t>(order[0])];
    const float* b = &scratch_[2 * static_cast<std::size_t>(order[2])];
    // Mirrored or not.
    const float du = std::abs(in[order[2]].uv.x - in[order[0]].uv.x) * static_cast<float>(textured.width);
    const float dv = std::abs(in[order[2]].uv.y - in[order[0]].uv.y) * static_cast<float>(textured.height);
    return std::abs((b[0] - a[0]) - du) < 0.01f && std::abs((b[1] - a[1]) - dv) < 0.01f;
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
             Mesh{split_.xy.data(), split_.colors.data(), static_cast<int>(sizeof(SDL_Color)),
                  split_.uv.data(), kUvStride, static_cast<int>(split_.vertexCount()), nullptr, 0},
             way);
}

}  // namespace zen

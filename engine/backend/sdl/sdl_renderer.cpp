#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/software_triangles.h"
#include "engine/base/log.h"
#include "engine/render/texel_coverage.h"
#include "engine/render/texture_upload.h"

namespace zen {

namespace {
// Triangles smaller than this (in target pixels) are drawn the plain way.
constexpr float kShortcutMinPixels = 512;
}  // namespace

// Equal size lets the colour bytes be passed without a copy, and an alignment of 1 means a colour
// at any offset inside a Vertex can be read as an SDL_Color.
static_assert(sizeof(Color4B) == sizeof(SDL_Color) && alignof(SDL_Color) == 1,
              "vertex colours are handed to SDL in place");

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::create(SDL_Renderer* renderer, Output output, int width,
                                                         int height) {
    if (!renderer) return fail("no SDL renderer");
    if (width <= 0 || height <= 0) return fail("empty frame size");
    auto self = std::make_unique<SdlRenderer>(PassKey<SdlRenderer>(), renderer, output, width, height);
    SDL_RendererInfo info{};
    self->software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software window's own pixel layout decides the textures' layout
    // and which copies are plain blits.
    SDL_Window* window = output == Output::Window ? SDL_RenderGetWindow(renderer) : nullptr;
    const Uint32 shown =
        self->software_ && window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    self->partial_ = self->software_ && window;
    if (!self->software_ && output == Output::Window) self->back_ = windowBackBuffer(renderer);
    if (self->software_) {
        // Textures in the window's own layout: every copy onto it is then a
        // plain blit instead of a per-pixel conversion.
        switch (shown) {
            case SDL_PIXELFORMAT_RGB888:
            case SDL_PIXELFORMAT_ARGB8888:
                self->format_ = SDL_PIXELFORMAT_ARGB8888;
                break;
            case SDL_PIXELFORMAT_BGR888:
            case SDL_PIXELFORMAT_ABGR8888:
                self->format_ = SDL_PIXELFORMAT_ABGR8888;
                break;
            default:
                break;
        }
        // A window without alpha takes opaque copies in its own layout.
        const Uint32 opaque = shown == SDL_PIXELFORMAT_RGB888 || shown == SDL_PIXELFORMAT_BGR888
                                  ? shown
                                  : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        self->ownBlend_ = (shown == SDL_PIXELFORMAT_RGB888 && self->format_ == SDL_PIXELFORMAT_ARGB8888) ||
                          (shown == SDL_PIXELFORMAT_BGR888 && self->format_ == SDL_PIXELFORMAT_ABGR8888);
        self->parts_ = std::make_unique<SoftwareParts>(renderer, self->format_, opaque);
    }
    // A custom blend mode is only usable where a texture accepts it; the
    // software renderer refuses every one of them.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe) {
        self->premultipliedWorks_ = SDL_SetTextureBlendMode(probe, self->premultiplied_) == 0;
        SDL_DestroyTexture(probe);
    }
    self->bindTarget(kNoTexture);
    return self;
}

SdlRenderer::SdlRenderer(PassKey<SdlRenderer>, SDL_Renderer* renderer, Output output, int width, int height)
    : renderer_(renderer),
      output_(output),
      width_(width),
      height_(height),
      premultiplied_(SDL_ComposeCustomBlendMode(
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {}

SdlRenderer::~SdlRenderer() {
    releaseUploadedTextures();
    SDL_SetRenderTarget(renderer_, nullptr);
    parts_.reset();
    for (Slot& s : slots_) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        if (s.colours) SDL_DestroyTexture(s.colours);
        if (s.straight) SDL_DestroyTexture(s.straight);
    }
    if (readback_) SDL_DestroyTexture(readback_);
}

TextureId SdlRenderer::adopt(Slot slot) {
    slot.generation = ++generations_;
    const TextureId id = slots_.add(slot);
    frames_.invalidate();
    ++stats_.texturesCreated;
    ++stats_.liveTextures;
    return id;
}

SdlRenderer::Slot* SdlRenderer::slot(TextureId texture) {
    return slots_.find(texture);
}

SDL_Texture* SdlRenderer::sdlTexture(TextureId texture) const {
    const Slot* s = slots_.find(texture);
    return s ? s->texture : nullptr;
}

bool SdlRenderer::fill(SDL_Texture* texture, const SDL_Rect* rect, int width, int height,
                       const std::uint8_t* rgba) {
    const int pitch = width * 4;
    if (format_ != SDL_PIXELFORMAT_RGBA32) {
        converted_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
        if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format_, converted_.data(),
                              pitch) != 0)
            return false;
        rgba = converted_.data();
    }
    return SDL_UpdateTexture(texture, rect, rgba, pitch) == 0;
}

SDL_ScaleMode SdlRenderer::scaleMode(bool linear) const {
    // SDL's software renderer samples triangles nearest; its copies the same
    // way, or a scaled sprite would look other than a turned one (and a
    // linear scaled copy goes through a temporary surface each time).
    return linear && !software_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

SDL_Texture* SdlRenderer::makeTexture(int width, int height) {
    // Streaming on SDL's software renderer only: its pixels are then in
    // reach in place (elsewhere it would keep a second copy of them).
    const int access = ownBlend_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format_, access, width, height);
    if (!t) log("cannot create a %dx%d texture: %s", width, height, SDL_GetError());
    return t;
}

TextureId SdlRenderer::adoptFilled(SDL_Texture* t, int width, int height, TextureFilter filter,
                                   TexelOpacity opacity) {
    const bool linear = filter == TextureFilter::Linear;
    SDL_SetTextureScaleMode(t, scaleMode(linear));
    Slot made;
    made.texture = t;
    made.width = width;
    made.height = height;
    made.linear = linear;
    if (!opacity.nowhere()) made.opacity = std::make_shared<TexelOpacity>(std::move(opacity));
    return adopt(std::move(made));
}

TextureId SdlRenderer::createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) {
    if (width <= 0 || height <= 0 || !rgba) {
        log("cannot create a %dx%d texture", width, height);
        return kNoTexture;
    }
    SDL_Texture* t = makeTexture(width, height);
    if (!t) return kNoTexture;
    if (!fill(t, nullptr, width, height, rgba)) {
        log("cannot fill a %dx%d texture: %s", width, height, SDL_GetError());
        SDL_DestroyTexture(t);
        return kNoTexture;
    }
    return adoptFilled(t, width, height, filter, TexelOpacity(width, height, rgba));
}

TextureId SdlRenderer::createTextureFromRows(ImageRows& rows, TextureFilter filter) {
    const int width = rows.width(), height = rows.height();
    if (width <= 0 || height <= 0) {
        log("cannot create a %dx%d texture", width, height);
        return kNoTexture;
    }
    SDL_Texture* t = makeTexture(width, height);
    if (!t) return kNoTexture;
    // 32 rows of a 2048-pixel sheet are 256 KiB.
    constexpr int kStripRows = 32;
    TexelOpacity opacity = TexelOpacity::beginRows(width, height);
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(width) * 4u * kStripRows);
    bool readable = true;
    for (int y = 0; y < height; y += kStripRows) {
        const int n = std::min(kStripRows, height - y);
        if (readable && !rows.readRows(strip.data(), n)) readable = false;
        if (!readable) std::fill(strip.begin(), strip.end(), std::uint8_t{0});
        opacity.addRows(strip.data(), n);
        const SDL_Rect rect{0, y, width, n};
        if (!fill(t, &rect, width, n, strip.data())) {
            log("cannot fill a %dx%d texture: %s", width, height, SDL_GetError());
            SDL_DestroyTexture(t);
            return kNoTexture;
        }
    }
    opacity.finishRows();
    return adoptFilled(t, width, height, filter, std::move(opacity));
}

bool SdlRenderer::updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) {
    Slot* s = slot(texture);
    if (!s || !rgba || w <= 0 || h <= 0) return false;
    const SDL_Rect rect{x, y, w, h};
    frames_.invalidate();
    s->coloursCurrent = false;
    s->generation = ++generations_;
    if (s->opacity) {
        s->opacity->update(x, y, w, h, rgba);
    } else {
        // Pixels that may now be opaque: keep track of them from here on.
        TexelOpacity opacity(s->width, s->height, nullptr);
        opacity.update(x, y, w, h, rgba);
        if (!opacity.nowhere()) s->opacity = std::make_shared<TexelOpacity>(std::move(opacity));
    }
    if (!fill(s->texture, &rect, w, h, rgba)) {
        log("cannot update texture %u: %s", texture, SDL_GetError());
        return false;
    }
    return true;
}

TextureId SdlRenderer::createTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("cannot create a %dx%d render target", width, height);
        return kNoTexture;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        log("cannot create a %dx%d render target: %s", width, height, SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureScaleMode(t, scaleMode(true));
    // What is drawn into a target is not known here: never opaque, and
    // sampled as it is (no texel-exact shortcut either).
    Slot made;
    made.texture = t;
    made.width = width;
    made.height = height;
    made.target = true;
    return adopt(std::move(made));
}

void SdlRenderer::destroyTexture(TextureId texture) {
    Slot* s = slot(texture);
    if (!s) return;
    SDL_DestroyTexture(s->texture);
    if (s->colours) SDL_DestroyTexture(s->colours);
    if (s->straight) SDL_DestroyTexture(s->straight);
    if (parts_) parts_->forget(texture);
    slots_.remove(texture);
    frames_.invalidate();
    --stats_.liveTextures;
}

void SdlRenderer::bindTarget(TextureId target) {
    if (Slot* s = slot(target)) {
        ++s->drawnInto;  // what it shows may change from here on
        SDL_SetRenderTarget(renderer_, s->texture);
        bound_ = s->texture;
        targetHeight_ = s->height;
        scaleX_ = scaleY_ = 1;
        return;
    }
    SDL_SetRenderTarget(renderer_, frameTarget_);
    bound_ = frameTarget_;
    targetHeight_ = height_;
    scaleX_ = frameScaleX_;
    scaleY_ = frameScaleY_;
}

void SdlRenderer::clear(Color4B color) {
    if (output_ == Output::Window) {
        frames_.clear(color);
        return;
    }
    bindTarget(kNoTexture);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

SDL_BlendMode SdlRenderer::sdlBlend(BlendMode mode) const {
    switch (mode) {
        case BlendMode::Normal:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Premultiplied:
            return premultipliedWorks_ ? premultiplied_ : kTwoPasses;
    }
    return SDL_BLENDMODE_BLEND;
}

bool SdlRenderer::supportsBlendMode(BlendMode) const {
    // Premultiplied is drawn in two passes where SDL cannot blend it.
    return true;
}

void SdlRenderer::drawTriangles(const Vertex* vertices, const std::int32_t* indexBase,
                                const DrawCommand& cmd) {
    if (cmd.indexCount == 0) return;
    Slot* textured = nullptr;
    if (cmd.texture != kNoTexture) {
        textured = slot(cmd.texture);
        if (!textured) return;  // destroyed since the list was built: nothing sensible to sample
    }

    // Design space is y-up, SDL's is y-down with the origin at the top of
    // the current target, and the window may have more or fewer pixels than
    // the design has points: only the positions need converting; colours and
    // texture coordinates are read from the list in place.
    const Vertex* in = vertices + cmd.firstVertex;
    scratch_.resize(static_cast<std::size_t>(cmd.vertexCount) * 2);
    const auto h = static_cast<float>(targetHeight_);
    const float sx = scaleX_, sy = scaleY_;
    for (std::uint32_t i = 0; i < cmd.vertexCount; ++i) {
        scratch_[2 * i] = in[i].position.x * sx;
        scratch_[2 * i + 1] = (h - in[i].position.y) * sy;
    }
    const int* indices = indexBase + cmd.firstIndex;
    if (clip_) {
        // Drawing one changed part: only what reaches it, a quad kept whole.
        const DrawCommand part = trianglesInClip(indices, cmd);
        if (part.indexCount == 0) return;
        if (software_)
            drawSoftware(textured, in, inClip_.data(), part);
        else
            drawGpu(textured, in, inClip_.data(), part);
        return;
    }
    if (software_) {
        drawSoftware(textured, in, indices, cmd);
        return;
    }
    drawGpu(textured, in, indices, cmd);
}

void SdlRenderer::drawGpu(Slot* textured, const Vertex* in, const int* indices, const DrawCommand& cmd) {
    if (!shortcuts_) {
        drawRun(textured, in, cmd.vertexCount, indices, cmd.indexCount, Way{sdlBlend(cmd.blend), false});
        return;
    }
    // Runs of triangles that can be drawn the same cheaper way, in order.
    std::uint32_t runStart = 0;
    Way run{};
    for (std::uint32_t t = 0; t < cmd.indexCount; t += 3) {
        bool empty = false;
        const Way way = cheapestWay(textured, in, indices + t, cmd.blend, empty);
        if (t == 0) {
            run = way;
        } else if (!empty && !(way == run)) {
            drawRun(textured, in, cmd.vertexCount, indices + runStart, t - runStart, run);
            runStart = t;
            run = way;
        }
    }
    drawRun(textured, in, cmd.vertexCount, indices + runStart, cmd.indexCount - runStart, run);
}

DrawCommand SdlRenderer::trianglesInClip(const int* indices, const DrawCommand& cmd) {
    inClip_.clear();
    const auto left = static_cast<float>(clip_->x) - 1, top = static_cast<float>(clip_->y) - 1;
    const float right = static_cast<float>(clip_->x + clip_->w) + 1;
    const float bottom = static_cast<float>(clip_->y + clip_->h) + 1;
    for (std::uint32_t t = 0; t + 2 < cmd.indexCount;) {
        const bool quad =
            t + 6 <= cmd.indexCount && indices[t + 3] == indices[t] && indices[t + 4] == indices[t + 2];
        const std::uint32_t n = quad ? 6 : 3;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::uint32_t k = t; k < t + n; ++k) {
            const float* p = &scratch_[2 * static_cast<std::size_t>(indices[k])];
            x0 = std::min(x0, p[0]);
            x1 = std::max(x1, p[0]);
            y0 = std::min(y0, p[1]);
            y1 = std::max(y1, p[1]);
        }
        if (x1 >= left && x0 <= right && y1 >= top && y0 <= bottom)
            inClip_.insert(inClip_.end(), indices + t, indices + t + n);
        t += n;
    }
    DrawCommand part = cmd;
    part.indexCount = static_cast<std::uint32_t>(inClip_.size());
    return part;
}

SdlRenderer::Way SdlRenderer::cheapestWay(const Slot* textured, const Vertex* in, const int* corners,
                                          BlendMode blend, bool& empty) const {
    Way way{sdlBlend(blend), false};
    // Another way is another draw call (and for a filter change a flush):
    // worth it for big triangles only. Small ones keep the plain way, which
    // gives the same pixels, so many small sprites stay one call.
    const float* a = &scratch_[2 * static_cast<std::size_t>(corners[0])];
    const float* b = &scratch_[2 * static_cast<std::size_t>(corners[1])];
    const float* c = &scratch_[2 * static_cast<std::size_t>(corners[2])];
    const float twiceArea = std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
    if (twiceArea < 2 * kShortcutMinPixels) return way;
    const bool normal = blend == BlendMode::Normal;
    const bool opaqueColour =
        in[corners[0]].color.a == 255 && in[corners[1]].color.a == 255 && in[corners[2]].color.a == 255;
    if (!textured) {
        // Straight alpha over anything with alpha 255 is the source itself.
        if (normal && opaqueColour) way.blend = SDL_BLENDMODE_NONE;
        return way;
    }
    const bool canOpaque = normal && opaqueColour && textured->opacity;
    // SDL's software renderer samples triangles nearest whatever the filter.
    if (!canOpaque && (software_ || !textured->linear)) return way;
    float xy[6];
    positionsOf(corners, 3, xy);
    const Vec2 uv[3] = {in[corners[0]].uv, in[corners[1]].uv, in[corners[2]].uv};
    if (!canOpaque) {
        // Only the texel-exact shortcut is left, and it needs each edge to
        // span as many texels as pixels: a scaled sprite or a particle is
        // turned away here, before the full footprint (many per frame).
        const auto w = static_cast<float>(textured->width), th = static_cast<float>(textured->height);
        for (int k = 1; k < 3; ++k) {
            const float dx = std::abs(xy[2 * k] - xy[0]), dy = std::abs(xy[2 * k + 1] - xy[1]);
            const float ds = std::abs(uv[k].x - uv[0].x) * w, dt = std::abs(uv[k].y - uv[0].y) * th;
            if (std::abs(dx - ds) > 0.01f || std::abs(dy - dt) > 0.01f) return way;
        }
    }
    TexelFootprint footprint;
    if (!texelFootprint(xy, uv, textured->width, textured->height, textured->linear, footprint)) return way;
    empty = footprint.empty;
    if (empty) return way;
    // A texel-exact draw samples texel centres: linear filtering would weigh
    // every neighbour by zero.
    way.nearest = !software_ && textured->linear && footprint.oneToOne;
    if (canOpaque && textured->opacity->opaque(footprint.x0, footprint.y0, footprint.x1, footprint.y1))
        way.blend = SDL_BLENDMODE_NONE;
    return way;
}

void SdlRenderer::positionsOf(const int* corners, int count, float* xy) const {
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(corners[k]);
        xy[2 * k] = scratch_[2 * i];
        xy[2 * k + 1] = scratch_[2 * i + 1];
    }
}

void SdlRenderer::setBlend(Slot* textured, SDL_BlendMode blend) {
    if (textured) {
        // The last mode is remembered per texture, and once for untextured drawing, so SDL is
        // called only on a change. Setting a mode elsewhere would leave this record stale.
        if (textured->blend != blend) {
            SDL_SetTextureBlendMode(textured->texture, blend);
            textured->blend = blend;
        }
    } else if (blend != untexturedBlend_) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        untexturedBlend_ = blend;
    }
}

SdlRenderer::Mesh SdlRenderer::meshOf(const Vertex* in, std::uint32_t vertexCount, const int* indices,
                                      std::uint32_t indexCount) const {
    constexpr int kStride = static_cast<int>(sizeof(Vertex));
    return Mesh{scratch_.data(), reinterpret_cast<const SDL_Color*>(&in->color),
                kStride,         &in->uv.x,
                kStride,         static_cast<int>(vertexCount),
                indices,         static_cast<int>(indexCount)};
}

void SdlRenderer::drawRun(Slot* textured, const Vertex* in, std::uint32_t vertexCount, const int* indices,
                          std::uint32_t indexCount, Way way) {
    if (indexCount == 0) return;
    drawMesh(textured, meshOf(in, vertexCount, indices, indexCount), way);
}

void SdlRenderer::drawMesh(Slot* textured, const Mesh& mesh, Way way) {
    if (way.blend == kTwoPasses) {
        drawPremultiplied(textured, mesh);
        return;
    }
    setBlend(textured, way.blend);
    if (textured && textured->linear && way.nearest != textured->sampledNearest) {
        // SDL applies a texture's filter at once but draws what it queued
        // later: what was queued with the old filter goes out first.
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(textured->texture, way.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        textured->sampledNearest = way.nearest;
    }
    geometry(textured ? textured->texture : nullptr, mesh);
}

bool SdlRenderer::geometry(SDL_Texture* texture, const Mesh& mesh) {
    const int count = mesh.indices ? mesh.indexCount : mesh.vertexCount;
    if (SDL_RenderGeometryRaw(renderer_, texture, mesh.xy, 2 * static_cast<int>(sizeof(float)), mesh.colors,
                              mesh.colorStride, mesh.uv, mesh.uvStride, mesh.vertexCount, mesh.indices,
                              mesh.indices ? mesh.indexCount : 0, static_cast<int>(sizeof(int))) != 0) {
        log("draw call failed: %s", SDL_GetError());
        return false;
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::uint64_t>(count / 3);
    return true;
}

void SdlRenderer::execute(const Vertex* vertices, const std::int32_t* indices,
                          const std::vector<DrawCommand>& commands, Pass pass) {
    bool inTarget = false;  // between a SetTarget to a texture and the one back
    // Where each command draws (the tiles' build), to pass over those that miss a part.
    const std::vector<DirtyTiles::Span>& spans = nextTiles_.commandSpans();
    const bool bounded = pass == Pass::Frame && clip_ && spans.size() == commands.size();
    for (std::size_t c = 0; c < commands.size(); ++c) {
        const DrawCommand& cmd = commands[c];
        if (cmd.kind == DrawCommand::Kind::SetTarget) inTarget = cmd.texture != kNoTexture;
        if ((pass == Pass::Targets && !inTarget && cmd.kind != DrawCommand::Kind::SetTarget) ||
            (pass == Pass::Frame && (inTarget || cmd.kind == DrawCommand::Kind::SetTarget)))
            continue;
        if (bounded && !reachesClip(spans[c])) continue;
        switch (cmd.kind) {
            case DrawCommand::Kind::Triangles:
                drawTriangles(vertices, indices, cmd);
                break;
            case DrawCommand::Kind::SetTarget:
                bindTarget(cmd.texture);
                break;
            case DrawCommand::Kind::Clear:
                SDL_SetRenderDrawColor(renderer_, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
                SDL_RenderClear(renderer_);
                break;
        }
    }
    // A list that forgot to leave its target must not leak it into the next.
    bindTarget(kNoTexture);
}

void SdlRenderer::submit(const DrawList& list) {
    if (output_ == Output::Window) {
        frames_.submit(list);
        return;
    }
    execute(list.vertices().data(), list.indices().data(), list.commands());
}

void SdlRenderer::drawRecorded(const RecordedFrame& frame, float sx, float sy) {
    // The scales have to be set before bindTarget(), which copies them into the values
    // drawTriangles() uses. They stay in place for later returns to the frame within the list.
    frameScaleX_ = sx;
    frameScaleY_ = sy;
    bindTarget(kNoTexture);
    SDL_SetRenderDrawColor(renderer_, frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
    SDL_RenderClear(renderer_);
    execute(frame.vertices.data(), frame.indices.data(), frame.commands);
}

void SdlRenderer::present() {
    if (output_ == Output::Surface) {
        SDL_RenderFlush(renderer_);
        return;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = width_;
        h = height_;
    }
    if (!frames_.needsDrawing(w, h)) {
        ++stats_.framesSkipped;
        return;
    }
    frameTarget_ = nullptr;
    const float sx = static_cast<float>(w) / static_cast<float>(width_);
    const float sy = static_cast<float>(h) / static_cast<float>(height_);
    if (!presentChangedParts(frames_.pending(), sx, sy, w, h)) {
        drawRecorded(frames_.pending(), sx, sy);
        ++stats_.framesPresented;
        if (drawsChangedParts()) shown_.presented(nextTiles_);
        if (partial_)
            SDL_RenderPresent(renderer_);
        else
            showGl(nullptr, w, h);
    }
    frames_.drawn();
}

void SdlRenderer::showGl(const std::vector<SDL_Rect>* parts, int w, int h) {
    // Shown in place while the output keeps the size of the last swap: the
    // driver learns of a new size at a swap only.
    if (back_.show && w == swappedWidth_ && h == swappedHeight_) {
        SDL_RenderFlush(renderer_);
        const std::vector<SDL_Rect> whole{{0, 0, w, h}};
        if (back_.show(parts ? *parts : whole, h)) return;
    }
    if (back_.show) shown_.forget();  // a swap leaves the back buffer undefined
    swappedWidth_ = w;
    swappedHeight_ = h;
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::reachesClip(const Bounds& b) const {
    // A pixel either way, as trianglesInClip takes it.
    return b.x1 >= static_cast<float>(clip_->x) - 1 && b.x0 <= static_cast<float>(clip_->x + clip_->w) + 1 &&
           b.y1 >= static_cast<float>(clip_->y) - 1 && b.y0 <= static_cast<float>(clip_->y + clip_->h) + 1;
}

bool SdlRenderer::presentChangedParts(const RecordedFrame& frame, float sx, float sy, int w, int h) {
    if (!drawsChangedParts()) return false;
    // The software window's surface is drawn into and shown in place.
    const int age = partial_ ? 1 : back_.age();
    nextTiles_.build(frame, height_, sx, sy, w, h, [this](TextureId id) {
        const Slot* s = slots_.find(id);
        return s ? s->generation : 0;
    });
    switch (shown_.compare(nextTiles_, age, changed_)) {
        case TileHistory::Redraw::Whole:
            return false;
        case TileHistory::Redraw::Same:
            ++stats_.framesSkipped;  // the same picture after all
            return true;
        case TileHistory::Redraw::Parts:
            break;
    }
    changedRects_.clear();
    for (const TileRect& r : changed_) changedRects_.push_back({r.x, r.y, r.w, r.h});
    frameScaleX_ = sx;
    frameScaleY_ = sy;
    // What the frame draws into targets, once and whole; then the frame's
    // own drawing, part by part.
    execute(frame.vertices.data(), frame.indices.data(), frame.commands, Pass::Targets);
    for (const SDL_Rect& r : changedRects_) {
        // The clear too stays inside the part (SDL_RenderClear would not).
        clip_ = &r;
        SDL_RenderSetClipRect(renderer_, &r);
        setBlend(nullptr, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
        SDL_RenderFillRect(renderer_, &r);
        execute(frame.vertices.data(), frame.indices.data(), frame.commands, Pass::Frame);
    }
    clip_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    ++stats_.framesPresented;
    ++framesInParts_;
    shown_.presented(nextTiles_);
    if (!partial_) {
        // The back buffer now holds the frame (parts: none, it had it already).
        showGl(&changedRects_, w, h);
        return true;
    }
    SDL_RenderFlush(renderer_);
    if (changedRects_.empty()) return true;
    if (SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), changedRects_.data(),
                                     static_cast<int>(changedRects_.size())) != 0) {
        log("cannot show the frame: %s", SDL_GetError());
        shown_.forget();  // shown whole next time
    }
    return true;
}

bool SdlRenderer::readPixels(PixelBuffer& out) {
    out = PixelBuffer(width_, height_);
    const SDL_Rect all{0, 0, width_, height_};
    if (output_ == Output::Window) {
        // The window holds the frame scaled and only until it is presented;
        // the frame itself is drawn once more, at one pixel per point.
        if (!readback_)
            readback_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!readback_) {
            log("cannot read the frame back: %s", SDL_GetError());
            out = PixelBuffer();
            return false;
        }
        frameTarget_ = readback_;
        drawRecorded(frames_.latest(), 1, 1);
    }
    bindTarget(kNoTexture);
    const bool ok =
        SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) == 0;
    frameTarget_ = nullptr;
    bindTarget(kNoTexture);
    if (!ok) {
        log("cannot read the frame back: %s", SDL_GetError());
        out = PixelBuffer();
        return false;
    }
    return true;
}

}  // namespace zen

#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/software_triangles.h"
#include "engine/base/log.h"
#include "engine/render/texture_upload.h"

namespace zen {

static_assert(sizeof(Color4B) == sizeof(SDL_Color) && alignof(SDL_Color) == 1,
              "vertex colours are handed to SDL in place");

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::create(SDL_Renderer* renderer, Output output, int width,
                                                         int height) {
    if (!renderer) return fail("no SDL renderer");
    if (width <= 0 || height <= 0) return fail("empty frame size");
    std::unique_ptr<SdlRenderer> self(new SdlRenderer(renderer, output, width, height));
    SDL_RendererInfo info{};
    self->software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Output output, int width, int height)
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
    for (Slot& s : slots_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    if (readback_) SDL_DestroyTexture(readback_);
}

TextureId SdlRenderer::adopt(SDL_Texture* texture, int height) {
    const TextureId id = slots_.add(Slot{texture, height, BlendMode::Normal, false});
    dirty_ = true;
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

TextureId SdlRenderer::createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) {
    if (width <= 0 || height <= 0 || !rgba) {
        log("cannot create a %dx%d texture", width, height);
        return kNoTexture;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        log("cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return kNoTexture;
    }
    if (SDL_UpdateTexture(t, nullptr, rgba, width * 4) != 0) {
        log("cannot fill a %dx%d texture: %s", width, height, SDL_GetError());
        SDL_DestroyTexture(t);
        return kNoTexture;
    }
    SDL_SetTextureScaleMode(t, filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return adopt(t, height);
}

TextureId SdlRenderer::createTextureFromRows(ImageRows& rows, TextureFilter filter) {
    const int width = rows.width(), height = rows.height();
    if (width <= 0 || height <= 0) {
        log("cannot create a %dx%d texture", width, height);
        return kNoTexture;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        log("cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return kNoTexture;
    }
    // 32 rows of a 2048-pixel sheet are 256 KiB.
    constexpr int kStripRows = 32;
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(width) * 4u * kStripRows);
    bool readable = true;
    for (int y = 0; y < height; y += kStripRows) {
        const int n = std::min(kStripRows, height - y);
        if (readable && !rows.readRows(strip.data(), n)) readable = false;
        if (!readable) std::fill(strip.begin(), strip.end(), std::uint8_t{0});
        const SDL_Rect rect{0, y, width, n};
        if (SDL_UpdateTexture(t, &rect, strip.data(), width * 4) != 0) {
            log("cannot fill a %dx%d texture: %s", width, height, SDL_GetError());
            SDL_DestroyTexture(t);
            return kNoTexture;
        }
    }
    SDL_SetTextureScaleMode(t, filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return adopt(t, height);
}

bool SdlRenderer::updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) {
    Slot* s = slot(texture);
    if (!s || !rgba || w <= 0 || h <= 0) return false;
    const SDL_Rect rect{x, y, w, h};
    dirty_ = true;
    if (SDL_UpdateTexture(s->texture, &rect, rgba, w * 4) != 0) {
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
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        log("cannot create a %dx%d render target: %s", width, height, SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return adopt(t, height);
}

void SdlRenderer::destroyTexture(TextureId texture) {
    Slot* s = slot(texture);
    if (!s) return;
    SDL_DestroyTexture(s->texture);
    slots_.remove(texture);
    dirty_ = true;
    --stats_.liveTextures;
}

void SdlRenderer::bindTarget(TextureId target) {
    if (Slot* s = slot(target)) {
        SDL_SetRenderTarget(renderer_, s->texture);
        targetHeight_ = s->height;
        scaleX_ = scaleY_ = 1;
        return;
    }
    SDL_SetRenderTarget(renderer_, frameTarget_);
    targetHeight_ = height_;
    scaleX_ = frameScaleX_;
    scaleY_ = frameScaleY_;
}

void SdlRenderer::clear(Color4B color) {
    if (output_ == Output::Window) {
        pending_.reset(color);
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
            return premultipliedWorks_ ? premultiplied_ : SDL_BLENDMODE_BLEND;
    }
    return SDL_BLENDMODE_BLEND;
}

bool SdlRenderer::supportsBlendMode(BlendMode mode) const {
    return mode != BlendMode::Premultiplied || premultipliedWorks_;
}

void SdlRenderer::drawTriangles(const Vertex* vertices, const std::int32_t* indexBase,
                                const DrawCommand& cmd) {
    if (cmd.indexCount == 0) return;
    SDL_Texture* texture = nullptr;
    if (cmd.texture != kNoTexture) {
        Slot* s = slot(cmd.texture);
        if (!s) return;  // destroyed since the list was built: nothing sensible to sample
        if (!s->blendSet || s->blend != cmd.blend) {
            SDL_SetTextureBlendMode(s->texture, sdlBlend(cmd.blend));
            s->blend = cmd.blend;
            s->blendSet = true;
        }
        texture = s->texture;
    } else {
        const SDL_BlendMode blend = sdlBlend(cmd.blend);
        if (blend != untexturedBlend_) {
            SDL_SetRenderDrawBlendMode(renderer_, blend);
            untexturedBlend_ = blend;
        }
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
    constexpr int kStride = static_cast<int>(sizeof(Vertex));
    const int* indices = indexBase + cmd.firstIndex;
    int tw = 0, th = 0;
    if (software_ && texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
        trianglesOverflowSoftwareBlit(scratch_.data(), in, indices, cmd.indexCount, tw, th)) {
        splitForSoftwareBlit(scratch_.data(), in, indices, cmd.indexCount, tw, th, split_);
        const int n = static_cast<int>(split_.vertexCount());
        if (SDL_RenderGeometryRaw(renderer_, texture, split_.xy.data(), 2 * static_cast<int>(sizeof(float)),
                                  split_.colors.data(), static_cast<int>(sizeof(SDL_Color)), split_.uv.data(),
                                  2 * static_cast<int>(sizeof(float)), n, nullptr, 0, 0) != 0) {
            log("draw call failed: %s", SDL_GetError());
            return;
        }
        ++stats_.drawCalls;
        stats_.triangles += cmd.indexCount / 3;
        return;
    }
    if (SDL_RenderGeometryRaw(renderer_, texture, scratch_.data(), 2 * static_cast<int>(sizeof(float)),
                              reinterpret_cast<const SDL_Color*>(&in->color), kStride, &in->uv.x, kStride,
                              static_cast<int>(cmd.vertexCount), indices, static_cast<int>(cmd.indexCount),
                              static_cast<int>(sizeof(int))) != 0) {
        log("draw call failed: %s", SDL_GetError());
        return;
    }
    ++stats_.drawCalls;
    stats_.triangles += cmd.indexCount / 3;
}

void SdlRenderer::execute(const Vertex* vertices, const std::int32_t* indices,
                          const std::vector<DrawCommand>& commands) {
    for (const DrawCommand& cmd : commands) {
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
        pending_.append(list);
        return;
    }
    execute(list.vertices().data(), list.indices().data(), list.commands());
}

void SdlRenderer::Recorded::reset(Color4B color) {
    clear = color;
    vertices.clear();
    indices.clear();
    commands.clear();
}

void SdlRenderer::Recorded::append(const DrawList& list) {
    const auto vertexBase = static_cast<std::uint32_t>(vertices.size());
    const auto indexBase = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), list.vertices().begin(), list.vertices().end());
    indices.insert(indices.end(), list.indices().begin(), list.indices().end());
    for (DrawCommand cmd : list.commands()) {
        cmd.firstVertex += vertexBase;
        cmd.firstIndex += indexBase;
        commands.push_back(cmd);
    }
    // A list always ends drawing into the frame, whatever it named last.
    DrawCommand back;
    back.kind = DrawCommand::Kind::SetTarget;
    back.texture = kNoTexture;
    if (!list.commands().empty() && list.commands().back().kind == DrawCommand::Kind::SetTarget &&
        list.commands().back().texture == kNoTexture)
        return;
    commands.push_back(back);
}

bool SdlRenderer::Recorded::sameAs(const Recorded& other) const {
    auto bytesEqual = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    if (clear != other.clear || outputWidth != other.outputWidth || outputHeight != other.outputHeight)
        return false;
    if (!bytesEqual(vertices, other.vertices) || !bytesEqual(indices, other.indices)) return false;
    if (commands.size() != other.commands.size()) return false;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& a = commands[i];
        const DrawCommand& b = other.commands[i];
        if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture || a.color != b.color ||
            a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount ||
            a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
            return false;
    }
    return true;
}

void SdlRenderer::drawRecorded(const Recorded& frame, float sx, float sy) {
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
    pending_.outputWidth = w;
    pending_.outputHeight = h;
    if (!dirty_ && pending_.sameAs(shown_)) {
        ++stats_.framesSkipped;
        return;
    }
    frameTarget_ = nullptr;
    drawRecorded(pending_, static_cast<float>(w) / static_cast<float>(width_),
                 static_cast<float>(h) / static_cast<float>(height_));
    SDL_RenderPresent(renderer_);
    ++stats_.framesPresented;
    dirty_ = false;
    std::swap(pending_, shown_);
    // The next frame starts from what was shown: a caller that presents
    // without clearing or submitting shows the same picture again.
    pending_ = shown_;
}

bool SdlRenderer::readPixels(PixelBuffer& out) {
    out = PixelBuffer(width_, height_);
    const SDL_Rect all{0, 0, width_, height_};
    if (output_ == Output::Window) {
        // The window holds the frame scaled and only until it is presented;
        // the frame itself is drawn once more, at one pixel per point.
        if (!readback_)
            readback_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_,
                                          height_);
        if (!readback_) {
            log("cannot read the frame back: %s", SDL_GetError());
            out = PixelBuffer();
            return false;
        }
        frameTarget_ = readback_;
        drawRecorded(pending_, 1, 1);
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

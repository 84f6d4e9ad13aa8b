#include "engine/backend/sdl/sdl_renderer.h"

#include <cstring>

#include "engine/backend/sdl/software_triangles.h"
#include "engine/base/log.h"
#include "engine/render/texture_upload.h"

namespace zen {

static_assert(sizeof(Color4B) == sizeof(SDL_Color) && alignof(SDL_Color) == 1,
              "vertex colours are handed to SDL in place");

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Renderer* renderer, Output output, int width, int height,
                                                 std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlRenderer> {
        if (error) *error = why;
        return nullptr;
    };
    if (!renderer) return fail("no SDL renderer");
    if (width <= 0 || height <= 0) return fail("empty frame size");
    std::unique_ptr<SdlRenderer> self(new SdlRenderer(renderer, output, width, height));
    SDL_RendererInfo info{};
    self->software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (output == Output::Window) {
        self->frame_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!self->frame_) return fail(std::string("cannot create the frame target: ") + SDL_GetError());
        // The frame is opaque where it matters; drawing it to the window must
        // not blend with whatever the window held, and it is stretched smoothly.
        SDL_SetTextureBlendMode(self->frame_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(self->frame_, SDL_ScaleModeLinear);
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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Output output, int width, int height)
    : renderer_(renderer), output_(output), width_(width), height_(height),
      premultiplied_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {}

SdlRenderer::~SdlRenderer() {
    releaseUploadedTextures();
    SDL_SetRenderTarget(renderer_, nullptr);
    for (Slot& s : slots_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    if (frame_) SDL_DestroyTexture(frame_);
}

TextureId SdlRenderer::adopt(SDL_Texture* texture, int height) {
    TextureId id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        slots_.emplace_back();
        id = static_cast<TextureId>(slots_.size());
    }
    slots_[id - 1] = Slot{texture, height, BlendMode::Normal, false};
    ++stats_.texturesCreated;
    ++stats_.liveTextures;
    return id;
}

SdlRenderer::Slot* SdlRenderer::slot(TextureId texture) {
    if (texture == kNoTexture || texture > slots_.size()) return nullptr;
    Slot& s = slots_[texture - 1];
    return s.texture ? &s : nullptr;
}

SDL_Texture* SdlRenderer::sdlTexture(TextureId texture) const {
    if (texture == kNoTexture || texture > slots_.size()) return nullptr;
    return slots_[texture - 1].texture;
}

TextureId SdlRenderer::createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) {
    if (width <= 0 || height <= 0 || !rgba) {
        log("cannot create a %dx%d texture", width, height);
        return kNoTexture;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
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

bool SdlRenderer::updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) {
    Slot* s = slot(texture);
    if (!s || !rgba || w <= 0 || h <= 0) return false;
    const SDL_Rect rect{x, y, w, h};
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
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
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
    *s = Slot{};
    freeIds_.push_back(texture);
    --stats_.liveTextures;
}

void SdlRenderer::bindTarget(TextureId target) {
    if (Slot* s = slot(target)) {
        SDL_SetRenderTarget(renderer_, s->texture);
        targetHeight_ = s->height;
        return;
    }
    SDL_SetRenderTarget(renderer_, frame_);  // nullptr for Surface output: the surface itself
    targetHeight_ = height_;
}

void SdlRenderer::clear(Color4B color) {
    bindTarget(kNoTexture);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

SDL_BlendMode SdlRenderer::sdlBlend(BlendMode mode) const {
    switch (mode) {
        case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Premultiplied: return premultipliedWorks_ ? premultiplied_ : SDL_BLENDMODE_BLEND;
    }
    return SDL_BLENDMODE_BLEND;
}

bool SdlRenderer::supportsBlendMode(BlendMode mode) const {
    return mode != BlendMode::Premultiplied || premultipliedWorks_;
}

void SdlRenderer::drawTriangles(const DrawList& list, const DrawCommand& cmd) {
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
    // the current target: only the positions need converting; colours and
    // texture coordinates are read from the list in place.
    const Vertex* in = list.vertices().data() + cmd.firstVertex;
    scratch_.resize(static_cast<std::size_t>(cmd.vertexCount) * 2);
    const auto h = static_cast<float>(targetHeight_);
    for (std::uint32_t i = 0; i < cmd.vertexCount; ++i) {
        scratch_[2 * i] = in[i].position.x;
        scratch_[2 * i + 1] = h - in[i].position.y;
    }
    constexpr int kStride = static_cast<int>(sizeof(Vertex));
    const int* indices = list.indices().data() + cmd.firstIndex;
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

void SdlRenderer::submit(const DrawList& list) {
    for (const DrawCommand& cmd : list.commands()) {
        switch (cmd.kind) {
            case DrawCommand::Kind::Triangles:
                drawTriangles(list, cmd);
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

void SdlRenderer::present() {
    if (output_ == Output::Surface) {
        SDL_RenderFlush(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    bindTarget(kNoTexture);
}

bool SdlRenderer::readPixels(PixelBuffer& out) {
    bindTarget(kNoTexture);
    out = PixelBuffer(width_, height_);
    const SDL_Rect all{0, 0, width_, height_};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) != 0) {
        log("cannot read the frame back: %s", SDL_GetError());
        out = PixelBuffer();
        return false;
    }
    return true;
}

}  // namespace zen

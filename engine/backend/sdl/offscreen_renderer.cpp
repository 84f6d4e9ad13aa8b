#include "engine/backend/sdl/offscreen_renderer.h"

#include "engine/render/png_writer.h"

namespace zen {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height, std::string* error) {
    std::unique_ptr<OffscreenRenderer> self(new OffscreenRenderer());
    self->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!self->surface_) {
        if (error) *error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    self->sdlRenderer_ = SDL_CreateSoftwareRenderer(self->surface_);
    if (!self->sdlRenderer_) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    self->renderer_ = SdlRenderer::create(self->sdlRenderer_, SdlRenderer::Output::Surface, width, height, error);
    if (!self->renderer_) return nullptr;
    return self;
}

OffscreenRenderer::~OffscreenRenderer() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::saveScreenshot(const std::string& path) {
    PixelBuffer frame;
    return renderer_->readPixels(frame) && writePng(path, frame);
}

}  // namespace zen

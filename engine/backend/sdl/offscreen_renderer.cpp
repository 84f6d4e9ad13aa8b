#include "engine/backend/sdl/offscreen_renderer.h"

#include "engine/backend/posix/png_file.h"
#include "engine/render/png_writer.h"

namespace zen {

Result<std::unique_ptr<OffscreenRenderer>> OffscreenRenderer::create(int width, int height) {
    auto self = std::make_unique<OffscreenRenderer>(PassKey<OffscreenRenderer>());
    self->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!self->surface_) return fail(std::string("cannot create the offscreen surface: ") + SDL_GetError());
    self->sdlRenderer_ = SDL_CreateSoftwareRenderer(self->surface_);
    if (!self->sdlRenderer_)
        return fail(std::string("cannot create the software renderer: ") + SDL_GetError());
    Result<std::unique_ptr<SdlRenderer>> made =
        SdlRenderer::create(self->sdlRenderer_, SdlRenderer::Output::Surface, width, height);
    if (!made) return fail(made.error());
    self->renderer_ = std::move(*made);
    return self;
}

OffscreenRenderer::~OffscreenRenderer() {
    // SdlRenderer destroys its textures through sdlRenderer_, so it has to go first.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::saveScreenshot(const std::string& path) {
    PixelBuffer frame;
    return renderer_->readPixels(frame) && writePng(path, frame);
}

}  // namespace zen

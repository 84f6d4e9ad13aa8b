#pragma once
// What the engine asks of a graphics backend. The engine core only sees this
// interface; the SDL implementation lives in engine/backend/sdl and a null one
// (for tests and the headless runner without pixels) in null_renderer.h.
//
// The frame is a fixed 800×480 design-sized image; a windowed backend
// scales it to the window when presenting.

#include <cstdint>

#include "engine/assets/image_rows.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"

namespace zen {

enum class TextureFilter : std::uint8_t { Linear, Nearest };

struct RendererStats {
    std::uint64_t drawCalls = 0;  // backend draw calls since creation
    std::uint64_t triangles = 0;
    std::uint64_t texturesCreated = 0;
    std::uint32_t liveTextures = 0;     // textures and targets not yet destroyed
    std::uint64_t framesPresented = 0;  // frames a window actually drew and showed
    std::uint64_t framesSkipped = 0;    // presents left out: the window already showed that frame
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the frame in pixels; one pixel per design point.
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;

    // From `rgba` (width·height·4 bytes, rows top first). Returns kNoTexture,
    // after a log line, when the backend cannot make it.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba,
                                    TextureFilter filter = TextureFilter::Linear) = 0;
    // The same from an image read a few rows at a time. This default gathers
    // the rows and calls createTexture; a backend that can fill a texture in
    // parts overrides it, so the whole image is never in memory beside its
    // copy. Rows that cannot be read come out transparent.
    virtual TextureId createTextureFromRows(ImageRows& rows, TextureFilter filter = TextureFilter::Linear);
    // Replaces a rectangle of a texture; `rgba` holds w·h pixels, no padding.
    virtual bool updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) = 0;
    // A texture that draw lists can render into (DrawList::setTarget) and
    // later sample. Its content is undefined until cleared.
    virtual TextureId createTarget(int width, int height) = 0;
    // Unknown ids and kNoTexture are ignored.
    virtual void destroyTexture(TextureId texture) = 0;

    // Starts a frame: fills the frame with `color`.
    virtual void clear(Color4B color) = 0;
    // Draws a list into the frame (or the targets it names).
    virtual void submit(const DrawList& list) = 0;
    // Shows the frame (a window) or does nothing (offscreen).
    virtual void present() = 0;
    // The frame as drawn since the last clear, straight alpha.
    virtual bool readPixels(PixelBuffer& out) = 0;

    // Whether the blend mode is drawn exactly; otherwise the nearest one is used.
    virtual bool supportsBlendMode(BlendMode mode) const = 0;
    virtual RendererStats stats() const = 0;
};

}  // namespace zen

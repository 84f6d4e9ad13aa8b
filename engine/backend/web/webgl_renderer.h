#pragma once
// The Renderer over WebGL 1 (emscripten's GLES2), drawing each draw list
// command with one glDrawElements. clear() and submit() record; present()
// draws the frame, unless it equals the one the canvas shows (the menu at
// rest draws nothing).
//
// The frame is drawn straight into the canvas's drawing buffer at its full
// device-pixel size, with the 800×480 design space stretched over it in x and
// y independently (exact fit): on a high-density screen lines and text are
// drawn at the screen's resolution, not scaled up from 800×480. Render
// targets (the grid effect's) are textures of the size asked for, one pixel
// per design point, stored top row first like uploaded images.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/pass_key.h"
#include "engine/base/result.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_slots.h"

namespace zen {

class WebGlRenderer : public Renderer {
public:
    // Uses the current WebGL context. Fails when the shaders or buffers
    // cannot be made.
    static Result<std::unique_ptr<WebGlRenderer>> create(int designWidth, int designHeight);
    WebGlRenderer(PassKey<WebGlRenderer>, int designWidth, int designHeight)
        : designWidth_(designWidth), designHeight_(designHeight) {}
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // The drawing buffer's size in device pixels; the frame covers all of it.
    void setDrawingBufferSize(int width, int height);
    // The canvas may no longer show the last frame: the next present draws.
    void invalidate() { frames_.invalidate(); }

    int frameWidth() const override { return designWidth_; }
    int frameHeight() const override { return designHeight_; }
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) override;
    bool updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) override;
    TextureId createTarget(int width, int height) override;
    void destroyTexture(TextureId texture) override;
    void clear(Color4B color) override;
    void submit(const DrawList& list) override;
    // The browser shows the drawing buffer when the frame callback returns.
    void present() override;
    // Reads the drawing buffer when it has the design size (tests run the
    // page at 800×480); false otherwise.
    bool readPixels(PixelBuffer& out) override;
    bool supportsBlendMode(BlendMode) const override { return true; }
    RendererStats stats() const override { return stats_; }

private:
    struct Slot {
        std::uint32_t texture = 0;      // GL name; 0 = free slot
        std::uint32_t framebuffer = 0;  // render targets only
        int width = 0, height = 0;
    };

    Result<void> init();
    TextureId adopt(const Slot& slot);
    Slot* slot(TextureId texture);
    void bindTarget(TextureId target);
    void applyBlend(BlendMode mode);
    void draw(const RecordedFrame& frame);

    int designWidth_, designHeight_;
    int bufferWidth_ = 0, bufferHeight_ = 0;
    std::uint32_t program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    int projectionLocation_ = -1;
    TextureSlots<Slot> slots_;
    int blend_ = -1;  // the BlendMode in effect, −1 before the first draw
    FrameRecorder frames_;
    RendererStats stats_;
};

}  // namespace zen

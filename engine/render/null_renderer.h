#pragma once
// A renderer that draws nothing: for tests of what is drawn (the draw list)
// and for the headless runner without pixels. It hands out ids, keeps the
// sizes of its textures and the last submitted list, and counts like a real
// backend, so texture lifetime and batching stay observable.

#include <unordered_map>

#include "engine/render/renderer.h"

namespace zen {

class NullRenderer : public Renderer {
public:
    NullRenderer(int width = 800, int height = 480) : width_(width), height_(height) {}

    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter) override;
    bool updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) override;
    TextureId createTarget(int width, int height) override;
    void destroyTexture(TextureId texture) override;
    void clear(Color4B color) override;
    void submit(const DrawList& list) override;
    void present() override {}
    // The clear colour everywhere: nothing is rasterised.
    bool readPixels(PixelBuffer& out) override;
    bool supportsBlendMode(BlendMode) const override { return true; }
    RendererStats stats() const override { return stats_; }

    bool hasTexture(TextureId texture) const { return textures_.contains(texture); }
    // Width and height of a live texture, {0, 0} for an unknown id.
    Size textureSize(TextureId texture) const;
    const DrawList& lastList() const { return last_; }

private:
    struct Entry {
        int width, height;
    };
    TextureId add(int width, int height);

    int width_, height_;
    Color4B clearColor_{0, 0, 0, 255};
    std::unordered_map<TextureId, Entry> textures_;
    TextureId nextId_ = 1;
    DrawList last_;
    RendererStats stats_;
};

}  // namespace zen

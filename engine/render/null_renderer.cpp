/*
 * Does the bookkeeping of a graphics backend without drawing. Both ways of creating a texture go
 * through add, which records the size under a new id; updates, size queries and destruction then
 * work on that same map. In a frame, clear comes first and submit after it, since clear also
 * empties the kept list.
 */
#include "engine/render/null_renderer.h"

#include "engine/base/log.h"

namespace zen {

TextureId NullRenderer::add(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("cannot create a %dx%d texture", width, height);
        return kNoTexture;
    }
    // Ids only count up and are not handed out again after a destroy, so an old id does not come
    // to mean a newer texture.
    const TextureId id = nextId_++;
    textures_.emplace(id, Entry{width, height});
    ++stats_.texturesCreated;
    stats_.liveTextures = static_cast<std::uint32_t>(textures_.size());
    return id;
}

TextureId NullRenderer::createTexture(int width, int height, const std::uint8_t* rgba, TextureFilter) {
    if (!rgba) return kNoTexture;
    return add(width, height);
}

bool NullRenderer::updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) {
    const auto it = textures_.find(texture);
    if (it == textures_.end() || !rgba) return false;
    // The pixels are not kept, only the rectangle is judged. In a texture 64 wide, x = 60 with w =
    // 4 fits (64 <= 64), while w = 5 is refused.
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= it->second.width && y + h <= it->second.height;
}

TextureId NullRenderer::createTarget(int width, int height) {
    return add(width, height);
}

void NullRenderer::destroyTexture(TextureId texture) {
    textures_.erase(texture);
    // Taken from the map's size rather than decremented, so destroying an unknown id leaves the
    // count right.
    stats_.liveTextures = static_cast<std::uint32_t>(textures_.size());
}

void NullRenderer::clear(Color4B color) {
    clearColor_ = color;
    last_.clear();
}

void NullRenderer::submit(const DrawList& list) {
    for (const DrawCommand& cmd : list.commands()) {
        // Commands of other kinds are not counted but remain in the kept list.
        if (cmd.kind != DrawCommand::Kind::Triangles) continue;
        ++stats_.drawCalls;
        stats_.triangles += cmd.indexCount / 3;
    }
    // Replaces the list kept before: after two submits the counters hold both, last_ only the
    // second.
    last_ = list;
}

bool NullRenderer::readPixels(PixelBuffer& out) {
    out = PixelBuffer(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.set(x, y, clearColor_);
    return true;
}

Size NullRenderer::textureSize(TextureId texture) const {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

}  // namespace zen

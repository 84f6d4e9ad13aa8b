/*
 * Puts a texture's pixels into a renderer and keeps the resulting id on the texture itself, in an
 * UploadedTexture slot that uploadTexture looks for first. The slot's destructor hands the id back
 * through a plain pointer, so the renderer must outlive its slots; releaseUploadedTextures drops
 * them beforehand.
 */
#include "engine/render/texture_upload.h"

#include <memory>
#include <vector>

#include "engine/base/log.h"

namespace zen {
namespace {

class UploadedTexture : public TextureBackendSlot {
public:
    UploadedTexture(Renderer& renderer, TextureId id) : renderer_(&renderer), id_(id) {}
    ~UploadedTexture() override { renderer_->destroyTexture(id_); }
    UploadedTexture(const UploadedTexture&) = delete;
    UploadedTexture& operator=(const UploadedTexture&) = delete;

    Renderer* renderer() const { return renderer_; }
    TextureId id() const { return id_; }

private:
    Renderer* renderer_;
    TextureId id_;
};

}  // namespace

// Decodes the whole image into one zeroed buffer, so rows that readRows does not fill stay
// transparent black.
TextureId Renderer::createTextureFromRows(ImageRows& rows, TextureFilter filter) {
    const int width = rows.width(), height = rows.height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u,
                                   0);
    rows.readRows(rgba.data(), height);
    return createTexture(width, height, rgba.data(), filter);
}

TextureId uploadTexture(Renderer& renderer, Texture& texture) {
    // A slot made for another renderer does not match, and is replaced below.
    if (auto* slot = dynamic_cast<UploadedTexture*>(texture.backendSlot());
        slot && slot->renderer() == &renderer)
        return slot->id();
    TextureId id = kNoTexture;
    if (std::unique_ptr<ImageRows> rows = texture.encodedRows()) {
        // Straight from the file's bytes into the renderer: the pixels are
        // never whole in memory beside the renderer's copy.
        id = renderer.createTextureFromRows(*rows);
        if (*rows->error()) log("bad texture \"%s\" (%s)", texture.path().c_str(), rows->error());
    } else {
        id = renderer.createTexture(texture.pixelsWide(), texture.pixelsHigh(),
                                    texture.pixelsForUpload().data());
    }
    // A refused texture gets a slot too, holding kNoTexture, which the lookup above then returns
    // on the next call.
    texture.setBackendSlot(std::make_unique<UploadedTexture>(renderer, id));
    if (id != kNoTexture) texture.uploaded();
    return id;
}

void releaseUploadedTextures() {
    Texture::releaseAllBackendSlots();
}

}  // namespace zen

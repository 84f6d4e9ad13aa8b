#include "engine/render/texture_upload.h"

#include <memory>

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

TextureId uploadTexture(Renderer& renderer, Texture& texture) {
    if (auto* slot = dynamic_cast<UploadedTexture*>(texture.backendSlot());
        slot && slot->renderer() == &renderer)
        return slot->id();
    const TextureId id =
        renderer.createTexture(texture.pixelsWide(), texture.pixelsHigh(), texture.pixelsForUpload().data());
    texture.setBackendSlot(std::make_unique<UploadedTexture>(renderer, id));
    if (id != kNoTexture) texture.uploaded();
    return id;
}

void releaseUploadedTextures() {
    Texture::releaseAllBackendSlots();
}

}  // namespace zen

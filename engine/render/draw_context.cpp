/*
 * Looks up a texture's renderer id, remembering the last one so that runs of the same texture skip
 * the upload call.
 */
#include "engine/render/draw_context.h"

#include "engine/render/texture_upload.h"

namespace zen {

TextureId DrawContext::texture(Texture* texture) {
    if (!texture) return kNoTexture;
    if (texture != lastTexture_) {
        lastTexture_ = texture;
        lastId_ = uploadTexture(renderer_, *texture);
    }
    return lastId_;
}

}  // namespace zen

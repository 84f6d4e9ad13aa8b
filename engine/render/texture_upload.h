#pragma once
// Textures reach a renderer lazily: the first draw that needs one uploads its
// CPU pixels and hangs the renderer's id on the texture's backend slot. The
// slot frees the renderer's copy when the texture dies, so the renderer never
// keeps pixels for a texture the game has let go.

#include "engine/assets/texture.h"
#include "engine/render/renderer.h"

namespace zen {

// The renderer's id for `texture`, uploading it on first use (or when it was
// last uploaded to another renderer). kNoTexture when the renderer refused it;
// that is not retried every frame.
TextureId uploadTexture(Renderer& renderer, Texture& texture);

// For a renderer that is about to go away: frees every uploaded texture while
// the renderer can still take the calls.
void releaseUploadedTextures();

}  // namespace zen

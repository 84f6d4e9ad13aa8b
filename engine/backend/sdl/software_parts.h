#pragma once
// Texture parts made ready for SDL's software renderer to copy them as they
// are. It copies a rectangle only when the texture shows upright in it, so a
// mirrored sprite (a negative scale, or turned by 180°) would be rasterised
// per pixel; and it cuts a scaled copy to the clip rectangle by scaling the
// cut back into the texture, which moves the sampling, so a scaled sprite
// would look different drawn in parts than drawn whole. Here such a part is
// flipped and scaled once into a small texture of its own, sampled as SDL
// samples a scaled copy (nearest, each pixel at the centre of its source
// span), and then copied one texel to one pixel, clipped or not.
//
// A big opaque part copied without blending onto a window without alpha is
// kept in the window's own layout instead: SDL then copies its rows as they
// are, where from a texture with alpha it converts every pixel. Such a part
// is only made when asked for a second time (a scrolling background asks
// for another part each frame and is left to SDL).
//
// Parts are kept while they are used: at most kMaxParts of them and
// kMaxPixels pixels in all, the least recently used going first; a part
// whose texture changed (another generation) is made again.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/texture_slots.h"

namespace zen {

class SoftwareParts {
public:
    static constexpr std::size_t kMaxParts = 256;
    static constexpr std::size_t kMaxPixels = 1536 * 1024;
    // A part bigger than this is left to SDL.
    static constexpr int kMaxPartPixels = 256 * 256;
    // The same for an opaque part, and the least worth making.
    static constexpr int kMaxOpaquePixels = 1024 * 1024;
    static constexpr int kMinOpaquePixels = 128 * 128;

    // What to make: `source` (pixels `from` of `texture`, whose pixels have
    // `generation`) flipped as asked and scaled to `width` × `height`.
    struct Key {
        TextureId source = kNoTexture;
        std::uint64_t generation = 0;
        SDL_Rect from{};
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        bool opaque = false;  // in the window's layout, no alpha
        bool operator==(const Key& other) const;
    };
    struct Part {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;  // as last set on it
    };

    // `format`: of every texture the renderer makes; `opaqueFormat`: the
    // window's when it has no alpha (else SDL_PIXELFORMAT_UNKNOWN).
    SoftwareParts(SDL_Renderer* renderer, Uint32 format, Uint32 opaqueFormat)
        : renderer_(renderer), format_(format), opaqueFormat_(opaqueFormat) {}
    ~SoftwareParts();
    SoftwareParts(const SoftwareParts&) = delete;
    SoftwareParts& operator=(const SoftwareParts&) = delete;

    // Whether a part of this key can be made at all (its size).
    bool fits(const Key& key) const;
    // The part, made now if needed from `texture` (nullptr when it is too big,
    // cannot be made, or is opaque and asked for the first time). Making it binds other targets for a moment:
    // `bound` is bound again afterwards. The pointer holds until the next call.
    Part* find(const Key& key, SDL_Texture* texture, SDL_Texture* bound);
    // The texture is gone: so are its parts.
    void forget(TextureId source);
    std::size_t size() const { return parts_.size(); }

private:
    struct Entry {
        Key key;
        Part part;
        std::uint64_t lastUse = 0;
    };
    bool make(const Key& key, SDL_Texture* texture, Part& out);
    void drop(std::size_t i);

    SDL_Renderer* renderer_;
    Uint32 format_, opaqueFormat_;
    std::vector<Entry> parts_;
    std::vector<Key> askedOnce_;  // opaque parts asked for once, the last frames
    std::size_t pixels_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace zen

#include "engine/backend/sdl/software_parts.h"

#include <algorithm>

#include "engine/base/log.h"

namespace zen {
namespace {

// Which source texel each of `count` output pixels shows, as SDL's scaled
// blitters choose it (16.16 fixed point, starting half a step in).
void sourceIndices(int sourceCount, int count, bool flip, std::vector<int>& out) {
    out.resize(static_cast<std::size_t>(count));
    const auto step = static_cast<std::uint32_t>((sourceCount << 16) / count);
    std::uint32_t pos = step / 2;
    for (int i = 0; i < count; ++i, pos += step) {
        const int s = static_cast<int>(pos >> 16);
        out[static_cast<std::size_t>(i)] = flip ? sourceCount - 1 - s : s;
    }
}

}  // namespace

bool SoftwareParts::Key::operator==(const Key& other) const {
    return source == other.source && generation == other.generation && from.x == other.from.x &&
           from.y == other.from.y && from.w == other.from.w && from.h == other.from.h &&
           width == other.width && height == other.height && flipX == other.flipX && flipY == other.flipY &&
           opaque == other.opaque;
}

bool SoftwareParts::fits(const Key& key) const {
    if (key.width <= 0 || key.height <= 0 || key.from.w <= 0 || key.from.h <= 0) return false;
    const long made = static_cast<long>(key.width) * key.height;
    const long read = static_cast<long>(key.from.w) * key.from.h;
    if (key.opaque)
        return opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN && made >= kMinOpaquePixels &&
               made <= kMaxOpaquePixels && read <= kMaxOpaquePixels;
    return made <= kMaxPartPixels && read <= kMaxPartPixels;
}

SoftwareParts::~SoftwareParts() {
    for (Entry& e : parts_) SDL_DestroyTexture(e.part.texture);
}

SoftwareParts::Part* SoftwareParts::find(const Key& key, SDL_Texture* texture, SDL_Texture* bound) {
    if (!fits(key)) return nullptr;
    ++uses_;
    std::size_t stale = parts_.size();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Entry& e = parts_[i];
        if (e.key == key) {
            e.lastUse = uses_;
            return &e.part;
        }
        if (e.key.source == key.source && e.key.generation != key.generation) stale = i;
    }
    if (stale < parts_.size()) drop(stale);  // its texture changed since: never asked for again
    if (key.opaque) {
        const auto asked = std::find(askedOnce_.begin(), askedOnce_.end(), key);
        if (asked == askedOnce_.end()) {
            constexpr std::size_t kRemembered = 8;
            if (askedOnce_.size() >= kRemembered) askedOnce_.erase(askedOnce_.begin());
            askedOnce_.push_back(key);
            return nullptr;
        }
        askedOnce_.erase(asked);
    }
    const auto pixels = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
    while (!parts_.empty() && (parts_.size() >= kMaxParts || pixels_ + pixels > kMaxPixels)) {
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < parts_.size(); ++i)
            if (parts_[i].lastUse < parts_[oldest].lastUse) oldest = i;
        drop(oldest);
    }
    Part part;
    const bool made = make(key, texture, part);
    SDL_SetRenderTarget(renderer_, bound);
    if (!made) return nullptr;
    parts_.push_back({key, part, uses_});
    pixels_ += pixels;
    return &parts_.back().part;
}

void SoftwareParts::forget(TextureId source) {
    for (std::size_t i = parts_.size(); i-- > 0;)
        if (parts_[i].key.source == source) drop(i);
}

void SoftwareParts::drop(std::size_t i) {
    SDL_DestroyTexture(parts_[i].part.texture);
    pixels_ -= static_cast<std::size_t>(parts_[i].key.width) * static_cast<std::size_t>(parts_[i].key.height);
    parts_[i] = parts_.back();
    parts_.pop_back();
}

bool SoftwareParts::make(const Key& key, SDL_Texture* texture, Part& out) {
    const int w = key.from.w, h = key.from.h;
    std::vector<int> columns, rows;
    sourceIndices(w, key.width, key.flipX, columns);
    sourceIndices(h, key.height, key.flipY, rows);
    // In strips of rows, so that a big part is never whole in memory beside
    // its texture: the source rows a strip shows are copied unscaled into a
    // target, read back and sampled.
    constexpr int kStripRows = 32;
    const int sourceRows = std::min(h, kStripRows * h / key.height + 2);
    SDL_Texture* scratch = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, sourceRows);
    // The same 32-bit pixels: the window's layout only leaves alpha unused.
    // Blended parts are streaming: their pixels stay in reach for blending
    // them without SDL (software_blend.h).
    out.texture = SDL_CreateTexture(renderer_, key.opaque ? opaqueFormat_ : format_,
                                    key.opaque ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING,
                                    key.width, key.height);
    if (!scratch || !out.texture) {
        log("cannot make a %dx%d texture part: %s", key.width, key.height, SDL_GetError());
        if (scratch) SDL_DestroyTexture(scratch);
        if (out.texture) SDL_DestroyTexture(out.texture);
        out.texture = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeNearest);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    std::vector<std::uint32_t> read(static_cast<std::size_t>(w) * static_cast<std::size_t>(sourceRows));
    std::vector<std::uint32_t> made(static_cast<std::size_t>(key.width) * kStripRows);
    bool ok = SDL_SetRenderTarget(renderer_, scratch) == 0;
    for (int y0 = 0; ok && y0 < key.height; y0 += kStripRows) {
        const int y1 = std::min(key.height, y0 + kStripRows);
        const auto first = rows.begin() + y0, last = rows.begin() + y1;
        const int top = *std::min_element(first, last), bottom = *std::max_element(first, last) + 1;
        const SDL_Rect from{key.from.x, key.from.y + top, w, bottom - top};
        const SDL_Rect into{0, 0, w, bottom - top};
        ok = SDL_RenderCopy(renderer_, texture, &from, &into) == 0 &&
             SDL_RenderReadPixels(renderer_, &into, format_, read.data(), w * 4) == 0;
        for (int y = y0; ok && y < y1; ++y) {
            const std::uint32_t* source =
                read.data() + static_cast<std::size_t>(rows[static_cast<std::size_t>(y)] - top) *
                                  static_cast<std::size_t>(w);
            std::uint32_t* to =
                made.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(key.width);
            for (int x = 0; x < key.width; ++x) to[x] = source[columns[static_cast<std::size_t>(x)]];
        }
        const SDL_Rect strip{0, y0, key.width, y1 - y0};
        ok = ok && SDL_UpdateTexture(out.texture, &strip, made.data(), key.width * 4) == 0;
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_DestroyTexture(scratch);
    if (!ok) {
        log("cannot make a %dx%d texture part: %s", key.width, key.height, SDL_GetError());
        SDL_DestroyTexture(out.texture);
        out.texture = nullptr;
    }
    return ok;
}

}  // namespace zen

#include "engine/assets/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <memory>

#include "engine/assets/png_rows.h"
#include "engine/base/background_work.h"
#include "engine/base/frame_queue.h"
#include "engine/base/log.h"

namespace zen {

TextureCache& TextureCache::instance() {
    // Background decodes post to the frame queue, so the queue must be
    // built first and therefore destroyed after the cache.
    FrameQueue::instance();
    static TextureCache cache;
    return cache;
}

namespace {

std::atomic<bool>& decodeLater() {
    static std::atomic<bool> later{false};
    return later;
}

}  // namespace

void TextureCache::setDecodeWhenDrawn(bool later) {
    decodeLater().store(later);
}

bool TextureCache::decodesWhenDrawn() {
    return decodeLater().load();
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    forgetWork();
}

bool TextureCache::Loader::begin(std::uint64_t jobGeneration, PreloadDecode* decode) {
    std::lock_guard lock(mutex);
    if (jobGeneration != generation) return false;
    if (decode) {
        if (decode->state != PreloadDecode::State::Queued) return false;
        decode->state = PreloadDecode::State::Running;
    }
    ++busy;
    return true;
}

void TextureCache::Loader::end() {
    std::lock_guard lock(mutex);
    --busy;
    changed.notify_all();
}

void TextureCache::Loader::end(PreloadDecode& decode, Loaded result) {
    {
        std::lock_guard lock(mutex);
        decode.result = std::move(result);
        decode.state = PreloadDecode::State::Done;
    }
    end();
}

TextureCache::Loaded TextureCache::readAndDecode(const std::string& key) {
    Loaded out;
    Result<std::vector<std::uint8_t>> bytes = readFile(key);
    if (!bytes) {
        out.readFailure = Error{bytes.error(), bytes.errorKind()};
        return out;
    }
    ++decodeCount_;
    if (decodesWhenDrawn()) {
        if (const std::optional<ImageSize> size = imageSize(*bytes)) {
            out.encodedWidth = size->width;
            out.encodedHeight = size->height;
            out.encoded = std::move(*bytes);
            out.decodeWhole = true;
            return out;
        }
    }
#if defined(ZEN_HAVE_PNG_ROWS)
    // Where the pixels are given back once uploaded, a large image goes to
    // the renderer row by row from its file's bytes: decoding it here would
    // hold it whole beside the renderer's copy (and stb_image holds it twice
    // while it decodes). Small ones are quicker through stb_image.
    if (Texture::releasesPixelsOnUpload() && looksLikePng(*bytes)) {
        if (auto rows = PngRows::open(*bytes);
            rows &&
            static_cast<std::size_t>((*rows)->width()) * static_cast<std::size_t>((*rows)->height()) * 4u >=
                kRowByRowImageBytes) {
            out.encodedWidth = (*rows)->width();
            out.encodedHeight = (*rows)->height();
            out.encoded = std::move(*bytes);
            return out;
        }
    }
#endif
    out.image = decodeImage(*bytes);
    return out;
}

Ref<Texture> TextureCache::makeTexture(const std::string& path, const std::string& key, Loaded loaded) {
    if (!loaded.encoded.empty() && loaded.decodeWhole)
        return Texture::createUndecoded(path, loaded.encodedWidth, loaded.encodedHeight,
                                        std::move(loaded.encoded));
    if (!loaded.encoded.empty())
        return Texture::createEncoded(path, loaded.encodedWidth, loaded.encodedHeight,
                                      std::move(loaded.encoded));
    if (!loaded.readFailure && loaded.image) {
        Ref<Texture> texture =
            Texture::create(path, loaded.image->width, loaded.image->height, std::move(loaded.image->rgba));
        texture->setReloadable(true);
        return texture;
    }
    if (reported_.insert(key).second) {
        if (loaded.readFailure && loaded.readFailure->kind == ErrorKind::NotFound) {
            log("missing texture \"%s\"", path.c_str());
        } else if (loaded.readFailure) {
            log("missing texture \"%s\" (%s)", path.c_str(), loaded.readFailure->message.c_str());
        } else {
            log("bad texture \"%s\" (%s)", path.c_str(), loaded.image.error().c_str());
        }
    }
    return Texture::createPlaceholder(path);
}

void TextureCache::preload(const std::string& path) {
    const std::string key = fullPathFor(path);
    if (textures_.count(key) || preloads_.count(key) || pending_.count(key)) return;
    auto decode = std::make_shared<PreloadDecode>();
    preloads_.emplace(key, Preload{path, decode});
    backgroundWork().offer([this, loader = loader_, generation = loader_->generation, key, decode] {
        if (loader->begin(generation, decode.get())) loader->end(*decode, readAndDecode(key));
    });
}

Texture* TextureCache::finishPreload(const std::string& key) {
    auto node = preloads_.extract(key);
    if (node.empty()) return nullptr;
    PreloadDecode& decode = *node.mapped().decode;
    Loaded loaded;
    bool taken = false;
    {
        // Not started: decoding it here is sooner than waiting for the work
        // to get through what is ahead of it.
        std::unique_lock lock(loader_->mutex);
        if (decode.state == PreloadDecode::State::Queued) {
            decode.state = PreloadDecode::State::Taken;
            taken = true;
        } else {
            loader_->changed.wait(lock, [&] { return decode.state == PreloadDecode::State::Done; });
            loaded = std::move(decode.result);
        }
    }
    if (taken) loaded = readAndDecode(key);
    Ref<Texture> texture = makeTexture(node.mapped().path, key, std::move(loaded));
    Texture* raw = texture.get();
    textures_.emplace(key, std::move(texture));
    return raw;
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string key = fullPathFor(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    if (Texture* preloaded = finishPreload(key)) return preloaded;
    Ref<Texture> texture = makeTexture(path, key, readAndDecode(key));
    Texture* raw = texture.get();
    textures_.emplace(key, std::move(texture));
    return raw;
}

void TextureCache::addImageAsync(const std::string& path, TextureCallback callback) {
    const std::string key = fullPathFor(path);
    if (auto it = textures_.find(key); it != textures_.end()) {
        if (callback) callback(it->second.get());
        return;
    }
    if (Texture* preloaded = finishPreload(key)) {
        if (callback) callback(preloaded);
        return;
    }
    auto [it, fresh] = pending_.try_emplace(key);
    if (callback) it->second.callbacks.push_back(std::move(callback));
    if (!fresh) return;
    it->second.path = path;

    // The texture object is made on the frame thread: reference counts are
    // not atomic, and the log belongs to the frame thread too.
    auto loaded = std::make_shared<Loaded>();
    const std::uint64_t generation = loader_->generation;
    backgroundWork().run(
        [this, loader = loader_, generation, key, loaded] {
            if (!loader->begin(generation)) return;
            *loaded = readAndDecode(key);
            loader->end();
        },
        [this, generation, key, loaded] { finishAsync(key, generation, std::move(*loaded)); });
}

void TextureCache::finishAsync(const std::string& key, std::uint64_t generation, Loaded loaded) {
    if (generation != loader_->generation) return;  // cleared while it was loading
    auto node = pending_.extract(key);
    if (node.empty()) return;
    Pending& pending = node.mapped();

    Texture* texture = nullptr;
    if (auto it = textures_.find(key); it != textures_.end()) {
        // A synchronous load got there first; keep the texture sprites may
        // already hold.
        texture = it->second.get();
    } else {
        Ref<Texture> made = makeTexture(pending.path, key, std::move(loaded));
        texture = made.get();
        textures_.emplace(key, std::move(made));
    }
    // The texture is held for the callbacks' duration even if one of them
    // removes it from the cache.
    Ref<Texture> hold(texture);
    for (auto& cb : pending.callbacks) cb(texture);
}

Texture* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(fullPathFor(path));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(fullPathFor(path));
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::clear() {
    // A preload the work had not started is dropped with its generation; one
    // it had is finished (waited for here) and dropped with its result.
    forgetWork();
    preloads_.clear();
    pending_.clear();
    textures_.clear();
    reported_.clear();
    decodeCount_ = 0;
}

void TextureCache::forgetWork() {
    std::unique_lock lock(loader_->mutex);
    ++loader_->generation;
    loader_->changed.wait(lock, [this] { return loader_->busy == 0; });
}

}  // namespace zen

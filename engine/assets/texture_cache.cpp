#include "engine/assets/texture_cache.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "engine/assets/png_rows.h"
#include "engine/base/frame_queue.h"
#include "engine/base/log.h"

namespace zen {

TextureCache& TextureCache::instance() {
    // The loader posts to the frame queue until it is joined, so the queue
    // must be built first and therefore destroyed after the cache.
    FrameQueue::instance();
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    shutdown();
}

TextureCache::Loaded TextureCache::readAndDecode(const std::string& key) {
    Loaded out;
    auto bytes = readFile(key, &out.fileError);
    if (!bytes) return out;
    ++decodeCount_;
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
    if (!loaded.encoded.empty())
        return Texture::createEncoded(path, loaded.encodedWidth, loaded.encodedHeight,
                                      std::move(loaded.encoded));
    if (loaded.fileError == FileError::None && loaded.image) {
        Ref<Texture> texture =
            Texture::create(path, loaded.image->width, loaded.image->height, std::move(loaded.image->rgba));
        texture->setReloadable(true);
        return texture;
    }
    if (reported_.insert(key).second) {
        if (loaded.fileError == FileError::NotFound) {
            log("missing texture \"%s\"", path.c_str());
        } else if (loaded.fileError != FileError::None) {
            log("missing texture \"%s\" (%s)", path.c_str(), describe(loaded.fileError));
        } else {
            log("bad texture \"%s\" (%s)", path.c_str(), loaded.image.error().c_str());
        }
    }
    return Texture::createPlaceholder(path);
}

void TextureCache::preload(const std::string& path) {
    const std::string key = fullPathFor(path);
    if (textures_.count(key) || preloads_.count(key) || pending_.count(key)) return;
#if defined(ZEN_SINGLE_THREADED)
    // No threads: the decode waits for the load that asks for it.
    preloads_.emplace(
        key, Preload{path, std::async(std::launch::deferred, [this, key] { return readAndDecode(key); })});
#else
    auto promise = std::make_shared<std::promise<Loaded> >();
    preloads_.emplace(key, Preload{path, promise->get_future()});
    enqueue({key, generation_, std::move(promise)});
#endif
}

Texture* TextureCache::finishPreload(const std::string& key) {
    auto node = preloads_.extract(key);
    if (node.empty()) return nullptr;
    Preload& preload = node.mapped();
    Loaded loaded;
    bool taken = false;
#if !defined(ZEN_SINGLE_THREADED)
    {
        // Still queued: decoding it here is sooner than waiting for the
        // loader to get through what is ahead of it.
        std::lock_guard lock(mutex_);
        auto it = std::find_if(jobs_.begin(), jobs_.end(),
                               [&](const Job& j) { return j.preloaded && j.key == key; });
        if (it != jobs_.end()) {
            jobs_.erase(it);
            taken = true;
        }
    }
#endif
    loaded = taken ? readAndDecode(key) : preload.result.get();
    Ref<Texture> texture = makeTexture(preload.path, key, std::move(loaded));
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

#if defined(ZEN_SINGLE_THREADED)
    // No loader thread: decode on the frame thread, in the queue's next run,
    // so the completion still comes after the call returns.
    postToFrameThread([this, key, gen = generation_] { finishAsync(key, gen, readAndDecode(key)); });
#else
    enqueue({key, generation_, nullptr});
#endif
}

void TextureCache::enqueue(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!loader_.joinable()) {
        stopping_ = false;
        loader_ = std::thread([this] { loaderMain(); });
    }
    wake_.notify_one();
}

void TextureCache::loaderMain() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();

        Loaded loaded = readAndDecode(job.key);
        if (job.preloaded) {
            job.preloaded->set_value(std::move(loaded));
            lock.lock();
            busy_ = false;
            idle_.notify_all();
            continue;
        }
        // The texture object is made on the frame thread: reference counts
        // are not atomic, and the log belongs to the frame thread too.
        // Shared: the frame queue's tasks are copyable, the pixels are not.
        postToFrameThread([this, key = std::move(job.key), gen = job.generation,
                           loaded = std::make_shared<Loaded>(std::move(loaded))]() mutable {
            finishAsync(key, gen, std::move(*loaded));
        });

        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void TextureCache::finishAsync(const std::string& key, std::uint64_t generation, Loaded loaded) {
    if (generation != generation_) return;  // cleared while it was loading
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
    {
        std::unique_lock lock(mutex_);
        jobs_.clear();
        idle_.wait(lock, [this] { return !busy_; });
        ++generation_;
    }
    // A preload the loader had not started is gone with the queue; one it
    // had is finished (waited for above) and dropped with its result.
    preloads_.clear();
    pending_.clear();
    textures_.clear();
    reported_.clear();
    decodeCount_ = 0;
}

void TextureCache::shutdown() {
    preloads_.clear();
    {
        std::lock_guard lock(mutex_);
        // Nobody will ask for them now.
        std::erase_if(jobs_, [](const Job& j) { return j.preloaded != nullptr; });
        stopping_ = true;
        wake_.notify_all();
    }
    if (loader_.joinable()) loader_.join();
}

}  // namespace zen

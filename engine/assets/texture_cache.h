#pragma once
// The texture cache: one texture per image file, keyed by its full path.
//
// Loading never fails: a missing or undecodable file logs one line naming it
// (once per path) and yields a placeholder texture (see texture.h), which is
// cached under the path like a real texture.
//
// Asynchronous loads and preloads decode as the host's background work
// (background_work.h), in the order asked: on a thread of the host's where
// it has threads. The completion callbacks run on the frame thread, from
// FrameQueue::runPending. (On a host without threads an asynchronous load
// decodes in the queue's next run, and a preload in the load that asks for
// it.)
// Several requests for the same file decode it once and all get the same
// texture. A request for a texture that is already cached calls back at once.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/file_utils.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/texture.h"

namespace zen {

using TextureCallback = std::function<void(Texture*)>;

// Decoded size from which a PNG goes to a window's renderer row by row (see
// Texture::createEncoded) when pixels are given back on upload.
inline constexpr std::size_t kRowByRowImageBytes = std::size_t{1} << 20;

class TextureCache {
public:
    static TextureCache& instance();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Frame thread. Never null; the cache holds the texture. Waits for a
    // preload of the same file instead of decoding it again.
    Texture* addImage(const std::string& path);
    // Frame thread. Offers a file's decode to the background work, so that a
    // later addImage (or addImageAsync) finds it decoded, or being decoded: a
    // screen can show its first frames while a large image it needs only
    // later is still being read. A load that comes before the work has
    // started on it decodes it at once instead of waiting behind other work.
    // Nothing if the file is cached, preloading or being loaded.
    void preload(const std::string& path);
    // Frame thread. The callback gets the texture (never null) on the frame
    // thread; the cache holds it.
    void addImageAsync(const std::string& path, TextureCallback callback);

    // Null when the file is not in the cache. Takes the key in the same form
    // as addImage (relative or absolute).
    Texture* textureForKey(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    std::size_t cachedCount() const { return textures_.size(); }

    // Forgets everything: cached textures, pending requests (their callbacks
    // are dropped, not called) and which paths were already reported missing.
    // Waits for a decode under way to finish.
    void clear();

    // Every live Texture object, cached or not.
    static std::size_t liveTextureCount() { return Texture::liveCount(); }
    static std::size_t liveTextureBytes() { return Texture::liveBytes(); }
    // Files decoded so far (sync and async): shows that one file is decoded once.
    std::size_t decodeCount() const { return decodeCount_.load(); }

    // Where most images are never drawn (the headless host): a file is read
    // and its size taken from its header, and its pixels are decoded only
    // when a renderer first takes it (Texture::createUndecoded). Files whose
    // header does not say are decoded at once, as always.
    static void setDecodeWhenDrawn(bool later);
    static bool decodesWhenDrawn();

private:
    struct Loaded {
        Result<DecodedImage> image = fail("not read");
        // Set when the file could not be read.
        std::optional<Error> readFailure;
        // Instead of `image`: a large PNG kept as its file's bytes, to be
        // read row by row by the renderer that takes it.
        std::vector<std::uint8_t> encoded;
        int encodedWidth = 0;
        int encodedHeight = 0;
        bool decodeWhole = false;  // `encoded` is any image, decoded when first uploaded
    };

    // A preload's decode, done once: by the background work, or by the load
    // that needs it before the work got to it.
    struct PreloadDecode {
        enum class State { Queued, Running, Done, Taken } state = State::Queued;
        Loaded result;
    };
    // What the background jobs share with the cache. Every job holds it, so
    // that one which starts after the cache was cleared (or is gone) finds
    // its generation stale and does nothing.
    struct Loader {
        std::mutex mutex;
        std::condition_variable changed;
        std::uint64_t generation = 0;  // written on the frame thread, under the mutex
        int busy = 0;                  // decodes under way

        // A job of `generation` starts its decode: false when the cache was
        // cleared since, or when a load took the preload `decode` already.
        bool begin(std::uint64_t jobGeneration, PreloadDecode* decode = nullptr);
        // The decode is over; a preload's result goes to its `decode`.
        void end();
        void end(PreloadDecode& decode, Loaded result);
    };

    Loaded readAndDecode(const std::string& key);
    Ref<Texture> makeTexture(const std::string& path, const std::string& key, Loaded loaded);
    void finishAsync(const std::string& key, std::uint64_t generation, Loaded loaded);
    // Drops the work not yet started and waits for the decodes under way.
    void forgetWork();

    // The decoded result of a preload, waited for on first use.
    Texture* finishPreload(const std::string& key);

    // Frame-thread state.
    std::unordered_map<std::string, Ref<Texture>> textures_;
    struct Preload {
        std::string path;
        std::shared_ptr<PreloadDecode> decode;
    };
    std::unordered_map<std::string, Preload> preloads_;
    std::unordered_set<std::string> reported_;
    struct Pending {
        std::string path;
        std::vector<TextureCallback> callbacks;
    };
    std::unordered_map<std::string, Pending> pending_;
    std::atomic<std::size_t> decodeCount_{0};
    std::shared_ptr<Loader> loader_ = std::make_shared<Loader>();
};

}  // namespace zen

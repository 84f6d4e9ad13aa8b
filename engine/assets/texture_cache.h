#pragma once
// The texture cache: one texture per image file, keyed by its full path.
//
// Loading never fails: a missing or undecodable file logs one line naming it
// (once per path) and yields a placeholder texture (see texture.h), which is
// cached under the path like a real texture.
//
// Asynchronous loads and preloads decode on one loader thread that the cache
// owns, in the order asked; the completion callbacks run on the frame
// thread, from FrameQueue::runPending. (Without threads, a preload is decoded
// by the load that asks for it and an asynchronous load in the queue's next
// run.)
// Several requests for the same file decode it once and all get the same
// texture. A request for a texture that is already cached calls back at once.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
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
    // Frame thread. Queues a file for the loader thread, so that a later
    // addImage (or addImageAsync) finds it decoded, or being decoded: a
    // screen can show its first frames while a large image it needs only
    // later is still being read. A load that comes before the loader has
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
    // Waits for the loader to finish the file it is decoding.
    void clear();
    // Joins the loader thread; further async requests restart it.
    void shutdown();

    // Every live Texture object, cached or not.
    static std::size_t liveTextureCount() { return Texture::liveCount(); }
    static std::size_t liveTextureBytes() { return Texture::liveBytes(); }
    // Files decoded so far (sync and async): shows that one file is decoded once.
    std::size_t decodeCount() const { return decodeCount_.load(); }

private:
    struct Loaded;
    struct Job {
        std::string key;
        std::uint64_t generation = 0;
        // A preload: the result goes here instead of to a completion.
        std::shared_ptr<std::promise<Loaded>> preloaded;
    };

    struct Loaded {
        Result<DecodedImage> image = fail("not read");
        FileError fileError = FileError::None;
        // Instead of `image`: a large PNG kept as its file's bytes, to be
        // read row by row by the renderer that takes it.
        std::vector<std::uint8_t> encoded;
        int encodedWidth = 0;
        int encodedHeight = 0;
    };

    Loaded readAndDecode(const std::string& key);
    Ref<Texture> makeTexture(const std::string& path, const std::string& key, Loaded loaded);
    void enqueue(Job job);
    void loaderMain();
    void finishAsync(const std::string& key, std::uint64_t generation, Loaded loaded);

    // The decoded result of a preload, waited for on first use.
    Texture* finishPreload(const std::string& key);

    // Frame-thread state.
    std::unordered_map<std::string, Ref<Texture>> textures_;
    struct Preload {
        std::string path;
        std::future<Loaded> result;
    };
    std::unordered_map<std::string, Preload> preloads_;
    std::unordered_set<std::string> reported_;
    struct Pending {
        std::string path;
        std::vector<TextureCallback> callbacks;
    };
    std::unordered_map<std::string, Pending> pending_;
    std::uint64_t generation_ = 0;
    std::atomic<std::size_t> decodeCount_{0};

    // Shared with the loader thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread loader_;
};

}  // namespace zen

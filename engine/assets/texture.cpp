#include "engine/assets/texture.h"

#include "engine/assets/file_utils.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/png_rows.h"
#include "engine/base/log.h"

#include <atomic>
#include <cassert>
#include <mutex>
#include <unordered_set>

namespace zen {
namespace {

// Textures are made and dropped on the frame thread, but the counters are
// read by benchmarks and tools from anywhere: a lock keeps them exact.
struct LiveSet {
    std::mutex mutex;
    std::unordered_set<Texture*> textures;
    // Decoded pixels only; encoded file bytes are not counted.
    std::size_t bytes = 0;
};

// Never destroyed: textures held by other singletons die during exit, in an
// order nobody controls, and must still find the set.
LiveSet& live() {
    static LiveSet* s = new LiveSet;
    return *s;
}

std::atomic<bool>& releaseOnUpload() {
    static std::atomic<bool> release{false};
    return release;
}

std::size_t pixelCount(int width, int height) {
    // Widened before multiplying: 50000 x 50000 would overflow a 32-bit int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

std::vector<std::uint8_t> checker(int size) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Cells alternate both ways: pixel (8,0) gives 1 + 0, odd and black, while (8,8) gives
            // 1 + 1, even and magenta.
            const bool on = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
            std::uint8_t* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = on ? 255 : 0;
            p[1] = 0;
            p[2] = on ? 255 : 0;
            p[3] = 255;
        }
    }
    return px;
}

}  // namespace

Texture::Texture(std::string path, int width, int height, PixelStore rgba, bool placeholder)
    : path_(std::move(path)),
      width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      placeholder_(placeholder) {
    assert(width >= 0 && height >= 0);
    // Empty is allowed because a texture made by createEncoded starts without pixels.
    assert(pixels_.empty() || pixels_.size() == pixelCount(width, height) * 4u);
    std::lock_guard lock(live().mutex);
    live().textures.insert(this);
    live().bytes += pixels_.size();
}

Texture::~Texture() {
    // The slot goes before the lock is taken: the mutex is not recursive, so a slot destructor
    // that asked for the counters would deadlock under it.
    slot_.reset();
    std::lock_guard lock(live().mutex);
    live().textures.erase(this);
    live().bytes -= pixels_.size();
}

Ref<Texture> Texture::create(std::string path, int width, int height, std::vector<std::uint8_t> rgba) {
    return create(std::move(path), width, height, PixelStore(std::move(rgba)));
}

Ref<Texture> Texture::create(std::string path, int width, int height, PixelStore rgba) {
    return make<Texture>(std::move(path), width, height, std::move(rgba), false);
}

Ref<Texture> Texture::createEncoded(std::string path, int width, int height,
                                    std::vector<std::uint8_t> encoded) {
    Ref<Texture> texture = make<Texture>(std::move(path), width, height, PixelStore(), false);
    texture->encoded_ = std::move(encoded);
    texture->reloadable_ = true;
    texture->rowsFromEncoded_ = true;
    return texture;
}

Ref<Texture> Texture::createUndecoded(std::string path, int width, int height,
                                      std::vector<std::uint8_t> encoded) {
    Ref<Texture> texture = make<Texture>(std::move(path), width, height, PixelStore(), false);
    texture->encoded_ = std::move(encoded);
    texture->reloadable_ = true;
    return texture;
}

Ref<Texture> Texture::createPlaceholder(std::string path) {
    return make<Texture>(std::move(path), kPlaceholderTextureSize, kPlaceholderTextureSize,
                         PixelStore(checker(kPlaceholderTextureSize)), true);
}

void Texture::setReleasePixelsOnUpload(bool release) {
    releaseOnUpload().store(release);
}

bool Texture::releasesPixelsOnUpload() {
    return releaseOnUpload().load();
}

std::unique_ptr<ImageRows> Texture::encodedRows() const {
#if defined(ZEN_HAVE_PNG_ROWS)
    if (encoded_.empty() || !rowsFromEncoded_) return nullptr;
    auto rows = PngRows::open(encoded_);
    if (rows && (*rows)->width() == width_ && (*rows)->height() == height_) return std::move(*rows);
#endif
    return nullptr;
}

std::span<const std::uint8_t> Texture::pixelsForUpload() {
    if (pixels_.empty() && reloadable_ && width_ > 0) {
        // Not decoded yet, or given back after an earlier upload; the file
        // has not changed under a running game, and a file that went away
        // uploads transparent pixels of the same size.
        Result<DecodedImage> image = fail("not read");
        if (!encoded_.empty()) {
            image = decodeImage(encoded_);
        } else if (const Result<std::vector<std::uint8_t>> bytes = readFile(path_)) {
            image = decodeImage(*bytes);
        }
        const bool fits = image && image->width == width_ && image->height == height_;
        if (!fits && !encoded_.empty())
            log("bad texture \"%s\" (%s)", path_.c_str(), image ? "its size changed" : image.error().c_str());
        PixelStore again = fits ? std::move(image->rgba)
                                : PixelStore(std::vector<std::uint8_t>(pixelCount(width_, height_) * 4, 0));
        // Decoded: the file's bytes are not needed again (the path has them).
        if (fits && !rowsFromEncoded_) std::vector<std::uint8_t>().swap(encoded_);
        std::lock_guard lock(live().mutex);
        live().bytes += again.size();
        pixels_ = std::move(again);
    }
    return pixels_.bytes();
}

void Texture::uploaded() {
    if (!reloadable_ || !releaseOnUpload().load()) return;
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity. From
    // here on encodedRows returns null.
    std::vector<std::uint8_t>().swap(encoded_);
    std::lock_guard lock(live().mutex);
    live().bytes -= pixels_.size();
    pixels_.reset();
}

std::size_t Texture::liveCount() {
    std::lock_guard lock(live().mutex);
    return live().textures.size();
}

std::size_t Texture::liveBytes() {
    std::lock_guard lock(live().mutex);
    return live().bytes;
}

void Texture::releaseAllBackendSlots() {
    // Copied under the lock and released outside it, for the same reason as in the destructor.
    // These are raw pointers, so no texture may be destroyed while the loop below runs.
    std::vector<Texture*> all;
    {
        std::lock_guard lock(live().mutex);
        all.assign(live().textures.begin(), live().textures.end());
    }
    for (Texture* t : all) t->releaseBackendSlot();
}

}  // namespace zen

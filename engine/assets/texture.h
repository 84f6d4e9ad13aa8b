#pragma once
// A decoded image: RGBA8 pixels with straight (not premultiplied) alpha,
// rows top to bottom. Sizes are always known; the CPU copy of the pixels is
// there until a renderer has its own, and where the texture may let go of it
// (see setReleasePixelsOnUpload) it is given back then and read again from
// the file should another renderer need it. A renderer attaches its own
// object in the backend slot when it first draws the texture, and that
// object dies with the texture.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/image_rows.h"
#include "engine/assets/pixel_store.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace zen {

// What a renderer keeps per texture (an SDL texture, a GL name...). Its
// destructor frees the backend resource.
class TextureBackendSlot {
public:
    virtual ~TextureBackendSlot() = default;
};

// The placeholder that stands in for a missing or undecodable image: a
// magenta and black checker of kPlaceholderCell-pixel squares.
inline constexpr int kPlaceholderTextureSize = 32;
inline constexpr int kPlaceholderCell = 8;

class Texture : public Object {
public:
    friend struct Construct;
    // Asserts that pixels hold width * height * 4 bytes.
    static Ref<Texture> create(std::string path, int width, int height, std::vector<std::uint8_t> rgba);
    static Ref<Texture> create(std::string path, int width, int height, PixelStore rgba);
    static Ref<Texture> createPlaceholder(std::string path);
    // A texture whose pixels are still the bytes of its file (`encoded`, a
    // PNG of that size): a renderer that takes it reads the rows straight
    // from them (encodedRows). Made by the texture cache for large images
    // when pixels are given back on upload anyway; reloadable.
    static Ref<Texture> createEncoded(std::string path, int width, int height,
                                      std::vector<std::uint8_t> encoded);
    // A texture whose file (`encoded`, any image format decodeImage takes,
    // of that size) is decoded whole when pixelsForUpload first asks; a file
    // that then turns out damaged is named in the log and uploads
    // transparent pixels of its size. Reloadable.
    static Ref<Texture> createUndecoded(std::string path, int width, int height,
                                        std::vector<std::uint8_t> encoded);

    const std::string& path() const { return path_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Empty once given back after an upload (see pixelsForUpload).
    std::span<const std::uint8_t> pixels() const { return pixels_.bytes(); }
    std::size_t byteSize() const { return pixels_.size(); }

    // A texture read from a file (`path` names it) may give its CPU pixels
    // back once a renderer holds them, when the program allows it: a window
    // keeps its textures on the GPU side and never reads them back.
    void setReloadable(bool reloadable) { reloadable_ = reloadable; }
    static void setReleasePixelsOnUpload(bool release);
    static bool releasesPixelsOnUpload();
    // The image's rows read from the file's bytes, for a renderer to take in
    // parts; null when the texture has its pixels or gave them back.
    std::unique_ptr<ImageRows> encodedRows() const;
    // The pixels to upload: read again from the file if they were given back.
    std::span<const std::uint8_t> pixelsForUpload();
    // Called by a renderer once it has its own copy.
    void uploaded();
    bool isPlaceholder() const { return placeholder_; }

    TextureBackendSlot* backendSlot() const { return slot_.get(); }
    void setBackendSlot(std::unique_ptr<TextureBackendSlot> slot) { slot_ = std::move(slot); }
    void releaseBackendSlot() { slot_.reset(); }

    // Every Texture object alive, cached or not.
    static std::size_t liveCount();
    static std::size_t liveBytes();
    // A renderer that shuts down before the textures die frees its objects
    // here, so no slot outlives the backend that made it.
    static void releaseAllBackendSlots();

protected:
    ~Texture() override;

private:
    Texture(std::string path, int width, int height, PixelStore rgba, bool placeholder);

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    PixelStore pixels_;
    std::vector<std::uint8_t> encoded_;
    bool placeholder_ = false;
    bool reloadable_ = false;
    bool rowsFromEncoded_ = false;  // encoded_ goes to renderers row by row
    std::unique_ptr<TextureBackendSlot> slot_;
};

}  // namespace zen

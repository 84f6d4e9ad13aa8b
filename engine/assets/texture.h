#pragma once
// A decoded image: RGBA8 pixels with straight (not premultiplied) alpha,
// rows top to bottom. The CPU copy is always there, so sizes and pixels can
// be read without any GPU; a renderer attaches its own object in the backend
// slot when it first draws the texture, and that object dies with the texture.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    static Ref<Texture> createPlaceholder(std::string path);

    const std::string& path() const { return path_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::size_t byteSize() const { return pixels_.size(); }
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
    Texture(std::string path, int width, int height, std::vector<std::uint8_t> rgba, bool placeholder);

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool placeholder_ = false;
    std::unique_ptr<TextureBackendSlot> slot_;
};

}  // namespace zen

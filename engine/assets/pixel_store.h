#pragma once
// The bytes of an image, owned either as a vector or as the block a C
// decoder allocated. A decoded image is kept in the decoder's own block
// instead of being copied: for a 2048² sheet the copy alone is 16 MiB more
// at the peak and a pass over every byte.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zen {

class PixelStore {
public:
    using Free = void (*)(void*);

    PixelStore() = default;
    explicit PixelStore(std::vector<std::uint8_t> bytes) : vector_(std::move(bytes)) {}
    // Takes `bytes` (`size` of them), to be given back with `free`.
    static PixelStore adopt(std::uint8_t* bytes, std::size_t size, Free free) {
        PixelStore s;
        s.block_ = Block(bytes, Release{free});
        s.blockSize_ = size;
        return s;
    }

    std::span<const std::uint8_t> bytes() const {
        if (block_) return {block_.get(), blockSize_};
        return {vector_.data(), vector_.size()};
    }
    const std::uint8_t* data() const { return bytes().data(); }
    std::size_t size() const { return block_ ? blockSize_ : vector_.size(); }
    bool empty() const { return size() == 0; }
    // Gives the memory back; the store is empty afterwards.
    void reset() {
        block_.reset();
        blockSize_ = 0;
        std::vector<std::uint8_t>().swap(vector_);
    }

private:
    struct Release {
        Free free = nullptr;
        void operator()(std::uint8_t* p) const {
            if (free) free(p);
        }
    };
    using Block = std::unique_ptr<std::uint8_t, Release>;

    std::vector<std::uint8_t> vector_;
    Block block_{nullptr, Release{}};
    std::size_t blockSize_ = 0;
};

}  // namespace zen

#pragma once
// An image handed over a few rows at a time, so that a large one never has
// to be whole in memory beside the renderer's own copy of it.

#include <cstdint>

namespace zen {

class ImageRows {
public:
    virtual ~ImageRows() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Writes the next `count` rows (RGBA8, width·4 bytes each, top first)
    // into `out`. False once the image cannot be read further; the rows not
    // written are then left as they were.
    virtual bool readRows(std::uint8_t* out, int count) = 0;
    // Why the last readRows failed; empty while all went well.
    virtual const char* error() const = 0;
};

}  // namespace zen

#pragma once
// An RGBA8 image in memory: rows top first, four bytes per pixel, no padding.

#include <cstdint>
#include <vector>

#include "engine/base/color.h"

namespace zen {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    PixelBuffer() = default;
    PixelBuffer(int w, int h)
        : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t pitch() const { return static_cast<std::size_t>(width) * 4; }
    // (0, 0) is the top-left pixel.
    Color4B at(int x, int y) const {
        const std::uint8_t* p =
            rgba.data() + static_cast<std::size_t>(y) * pitch() + static_cast<std::size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Color4B c) {
        std::uint8_t* p =
            rgba.data() + static_cast<std::size_t>(y) * pitch() + static_cast<std::size_t>(x) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

}  // namespace zen

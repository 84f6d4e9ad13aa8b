/*
 * Keeps one rasterised texture per label and makes it again only when the label no longer matches
 * what the entry recorded. textureFor compares, refreshes if needed and stamps the entry with the
 * frame number; dropUnused discards entries by the age of that stamp. Both therefore need numbers
 * from the same rising frame counter.
 */
#include "engine/render/label_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/label_ttf.h"

namespace zen {
namespace {

bool sameLines(const std::vector<TextLine>& a, const std::vector<TextLine>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TextLine& x, const TextLine& y) {
        return x.text == y.text && x.x == y.x && x.y == y.y && x.width == y.width;
    });
}

}  // namespace

bool LabelTextures::matches(const Entry& e, const LabelTTF& label, int width, int height) {
    const TrueTypeFont* font = label.font();
    // The font is compared by path and pixel size, so a different font object with the same two
    // values keeps the texture.
    return e.width == width && e.height == height && e.text == label.getString() && font &&
           e.fontPath == font->path() && e.fontSize == font->pixelSize() && sameLines(e.lines, label.lines());
}

Ref<Texture> LabelTextures::rasterise(const LabelTTF& label, int width, int height) {
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> rgba(w * static_cast<std::size_t>(height) * 4, 0);
    // White even where alpha stays 0, so that filtering at glyph edges does not mix in black.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (const TextLine& line : label.lines()) {
        const AlphaBitmap bmp = label.font()->rasterizeLine(line.text);
        // Line positions are the bottom-left of the line box, y up; the
        // texture's rows go down from the top.
        const int left = static_cast<int>(std::lround(line.x));
        // With height 40, a line at y 10 and a bitmap 20 high, the top row is 40 - 10 - 20 = 10.
        const int top = height - static_cast<int>(std::lround(line.y)) - bmp.height;
        for (int y = 0; y < bmp.height; ++y) {
            const int ty = top + y;
            // Whatever sticks out of the label's box is cut off; otherwise the index could leave
            // the buffer or land in a neighbouring row.
            if (ty < 0 || ty >= height) continue;
            for (int x = 0; x < bmp.width; ++x) {
                const int tx = left + x;
                if (tx < 0 || tx >= width) continue;
                std::uint8_t& a =
                    rgba[(static_cast<std::size_t>(ty) * w + static_cast<std::size_t>(tx)) * 4 + 3];
                const std::uint8_t cover =
                    bmp.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.width) +
                              static_cast<std::size_t>(x)];
                // The larger coverage wins where line boxes overlap, so an empty pixel of one line
                // does not erase another's glyph.
                a = std::max(a, cover);
            }
        }
    }
    return Texture::create("label: " + label.getString(), width, height, std::move(rgba));
}

Texture* LabelTextures::textureFor(const LabelTTF& label, std::uint64_t frame) {
    const Size size = label.contentSize();
    const int width = static_cast<int>(std::ceil(size.width));
    const int height = static_cast<int>(std::ceil(size.height));
    // Returns before the map is touched: such a label gets no entry, and one it already had is
    // left to age out.
    if (width <= 0 || height <= 0 || !label.font() || label.lines().empty()) return nullptr;

    Entry& e = entries_[&label];
    if (!e.texture || !matches(e, label, width, height)) {
        e.texture = rasterise(label, width, height);
        e.text = label.getString();
        e.fontPath = label.font()->path();
        e.fontSize = label.font()->pixelSize();
        e.lines = label.lines();
        e.width = width;
        e.height = height;
        ++rasterisations_;
    }
    e.lastUsed = frame;
    return e.texture.get();
}

void LabelTextures::dropUnused(std::uint64_t frame, std::uint64_t frames) {
    // With a limit of 60, an entry last used in frame 100 survives frame 160 and goes in 161. The
    // subtraction is unsigned, so a frame below the stamp would wrap to a huge age.
    std::erase_if(entries_, [&](const auto& kv) { return frame - kv.second.lastUsed > frames; });
}

}  // namespace zen

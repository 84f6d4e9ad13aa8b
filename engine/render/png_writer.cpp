#include "engine/render/png_writer.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"

namespace zen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG requires: 800 is 0x320 and becomes 00 00 03 20.
void putU32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    // Marked after the length is written, because the checksum covers the type and the data but
    // not the length.
    const std::size_t start = out.size();
    // Four of the five characters: the literal's closing zero does not belong in the file.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by taking the one
// nearest to a + b - c. For 100, 120 and 110 the target is 110, so c wins. Ties go to a, then b; a
// decoder repeats this choice, so the order must not change.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Each row of a truecolour image gets the filter with the smallest sum of
// absolute residuals, the usual heuristic; indexed images stay unfiltered, as
// the format advises.
Bytes filterRows(std::size_t stride, std::size_t rows, std::size_t bpp, const std::uint8_t* raw,
                 bool adaptive) {
    Bytes out;
    // Each output row is one filter-type byte followed by stride bytes.
    out.reserve((stride + 1) * rows);
    Bytes best(stride), candidate(stride);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = raw + y * stride;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        // A negative score means no candidate yet, so type 0 is accepted first whatever its score.
        long bestScore = -1;
        std::uint8_t bestType = 0;
        for (int type = 0; type < (adaptive ? 5 : 1); ++type) {
            long score = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                // The same channel one pixel to the left, hence bpp bytes back. Neighbours outside
                // the image count as 0.
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = up ? up[i] : 0;
                const int c = up && i >= bpp ? up[i - bpp] : 0;
                int prediction = 0;
                switch (type) {
                    case 1:
                        prediction = a;
                        break;
                    case 2:
                        prediction = b;
                        break;
                    case 3:
                        prediction = (a + b) / 2;
                        break;
                    case 4:
                        prediction = paeth(a, b, c);
                        break;
                    default:
                        break;
                }
                // The difference wraps modulo 256, and a decoder's addition wraps back. A byte of
                // 5 predicted as 10 is stored as 251; the score reads that as -5 and adds 5.
                candidate[i] = static_cast<std::uint8_t>(row[i] - prediction);
                score += std::abs(static_cast<int>(static_cast<std::int8_t>(candidate[i])));
            }
            // Strictly smaller, so a tie keeps the lower type and the choice is repeatable.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestType = static_cast<std::uint8_t>(type);
                // Swapping saves a copy; the old contents left in candidate are fully overwritten
                // by the next type.
                best.swap(candidate);
            }
        }
        out.push_back(bestType);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

// The colour type goes into the header; the byte count sets the row length and the distance to the
// left neighbour when filtering.
struct Layout {
    std::uint8_t colourType;
    std::size_t bytesPerPixel;
};

Bytes encode(int width, int height, Layout layout, std::span<const std::uint8_t> pixels,
             std::span<const std::array<std::uint8_t, 4>> palette) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * layout.bytesPerPixel;
    const auto rows = static_cast<std::size_t>(height);
    // filterRows reads through a bare pointer, so the length has to be checked first. Surplus
    // bytes are ignored.
    if (pixels.size() < stride * rows) return {};
    const bool indexed = layout.colourType == 3;
    const Bytes filtered = filterRows(stride, rows, layout.bytesPerPixel, pixels.data(), !indexed);
    // Starts as the worst-case size; compress2 replaces it with the real one, to which the buffer
    // is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 9) !=
        Z_OK)
        return {};
    packed.resize(packedSize);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, layout.colourType, 0, 0, 0});  // 8 bits, deflate, no interlace
    putChunk(out, "IHDR", header);
    // The palette has to precede the image data, and tRNS has to stand between the two.
    if (indexed) {
        Bytes plte, trns;
        bool anyAlpha = false;
        for (const auto& c : palette) {
            plte.insert(plte.end(), {c[0], c[1], c[2]});
            // Collected for opaque entries too, so that position n in tRNS matches palette entry
            // n.
            trns.push_back(c[3]);
            anyAlpha = anyAlpha || c[3] != 255;
        }
        putChunk(out, "PLTE", plte);
        if (anyAlpha) putChunk(out, "tRNS", trns);
    }
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePngRgba(int width, int height, std::span<const std::uint8_t> rgba) {
    return encode(width, height, {6, 4}, rgba, {});
}

std::vector<std::uint8_t> encodePng(const PixelBuffer& image) {
    return encodePngRgba(image.width, image.height, image.rgba);
}

std::vector<std::uint8_t> encodePngIndexed(int width, int height, std::span<const std::uint8_t> indices,
                                           std::span<const std::array<std::uint8_t, 4>> palette) {
    // An index is one byte, so it cannot reach beyond 256 entries.
    if (palette.empty() || palette.size() > 256) return {};
    const std::size_t count =
        width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
    // Also stops at the end of a short buffer, which encode then refuses.
    for (std::size_t i = 0; i < count && i < indices.size(); ++i)
        if (indices[i] >= palette.size()) return {};
    return encode(width, height, {3, 1}, indices, palette);
}

}  // namespace zen

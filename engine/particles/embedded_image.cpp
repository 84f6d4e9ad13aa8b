#include "engine/particles/embedded_image.h"

#include <zlib.h>

#include <algorithm>

namespace zen {
namespace {

bool looksCompressed(std::span<const std::uint8_t> d) {
    if (d.size() < 2) return false;
    if (d[0] == 0x1f && d[1] == 0x8b) return true;  // gzip
    // zlib: deflate method, and the header's check bits make a multiple of 31.
    return (d[0] & 0x0f) == 8 && ((d[0] << 8) | d[1]) % 31 == 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> inflateEmbeddedImage(std::span<const std::uint8_t> encoded) {
    if (!looksCompressed(encoded)) return std::vector<std::uint8_t>(encoded.begin(), encoded.end());

    z_stream zs{};
    // 32 + 15 window bits: zlib detects the gzip or zlib wrapper itself.
    if (inflateInit2(&zs, 32 + 15) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    // zlib's input pointer is non-const for historical reasons; it only reads.
    zs.next_in = const_cast<Bytef*>(encoded.data());
    zs.avail_in = static_cast<uInt>(std::min<std::size_t>(encoded.size(), 0xffffffffu));
    // Truncated input ends the loop with Z_BUF_ERROR: no progress possible.
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const std::size_t produced = sizeof chunk - zs.avail_out;
        if (out.size() + produced > kMaxEmbeddedImageBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace zen

#include "tests/engine/render/support/png_reader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zen::testing {
namespace {

std::uint32_t u32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool decodePng(const std::vector<std::uint8_t>& bytes, PixelBuffer& out, std::string* error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return fail(error, "not a PNG");
    std::size_t pos = 8;
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> packed;
    while (pos + 12 <= bytes.size()) {
        const std::uint32_t length = u32(&bytes[pos]);
        if (pos + 12 + length > bytes.size()) return fail(error, "truncated chunk");
        const std::string type(reinterpret_cast<const char*>(&bytes[pos + 4]), 4);
        const std::uint8_t* data = &bytes[pos + 8];
        if (type == "IHDR") {
            if (length != 13) return fail(error, "bad header");
            width = static_cast<int>(u32(data));
            height = static_cast<int>(u32(data + 4));
            if (data[8] != 8 || data[12] != 0) return fail(error, "only 8-bit, non-interlaced images");
            if (data[9] == 6) channels = 4;
            else if (data[9] == 2) channels = 3;
            else return fail(error, "only RGB and RGBA images");
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        pos += 12 + length;
    }
    if (width <= 0 || height <= 0 || channels == 0) return fail(error, "no image header");

    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return fail(error, "bad image data");

    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
    const auto bpp = static_cast<std::size_t>(channels);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* row = &pixels[y * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t x = 0; x < stride; ++x) {
            const int a = x >= bpp ? row[x - bpp] : 0;
            const int b = up ? up[x] : 0;
            const int c = (up && x >= bpp) ? up[x - bpp] : 0;
            int predicted = 0;
            switch (filter) {
                case 0: predicted = 0; break;
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = paeth(a, b, c); break;
                default: return fail(error, "bad row filter");
            }
            row[x] = static_cast<std::uint8_t>(in[x] + predicted);
        }
    }
    out = PixelBuffer(width, height);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i) {
        for (std::size_t ch = 0; ch < 3; ++ch) out.rgba[i * 4 + ch] = pixels[i * bpp + ch];
        out.rgba[i * 4 + 3] = channels == 4 ? pixels[i * bpp + 3] : 255;
    }
    return true;
}

bool readPng(const std::string& path, PixelBuffer& out, std::string* error) {
    const std::vector<std::uint8_t> bytes = readFileBytes(path);
    if (bytes.empty()) return fail(error, "cannot read the file");
    return decodePng(bytes, out, error);
}

}  // namespace zen::testing

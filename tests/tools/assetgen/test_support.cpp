#include "tests/tools/assetgen/test_support.h"

#include <mpg123.h>
#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace assetgen_test {

std::string generatedRoot() {
    return ZINTREL_RESOURCES_OUT;
}
std::string sourceRoot() {
    return ZINTREL_RESOURCES_SRC;
}
std::vector<assetgen::ManifestEntry> manifest() {
    return assetgen::readManifest(sourceRoot() + "/manifest.txt");
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // If the file cannot be opened, the first iterator already equals the end one and the result
    // is empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DecodedImage decodePng(const std::vector<std::uint8_t>& bytes) {
    DecodedImage d;
    // The channel count stored is the file's own, not the 4 asked for.
    unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &d.width,
                                              &d.height, &d.channels, 4);
    d.ok = px != nullptr;
    stbi_image_free(px);
    return d;
}

DecodedSound decodeMp3(const std::string& path) {
    DecodedSound s;
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return s;
    // Gapless decoding drops the encoder's delay and padding as noted in the file; without it the
    // exact length tests would fail.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    int enc = 0;
    if (mpg123_open(h, path.c_str()) == MPG123_OK &&
        mpg123_getformat(h, &s.rate, &s.channels, &enc) == MPG123_OK) {
        // Clearing the formats and then allowing one keeps the file's rate and channels and makes
        // each sample fit the 16-bit buffer.
        mpg123_format_none(h);
        mpg123_format(h, s.rate, s.channels, MPG123_ENC_SIGNED_16);
        std::vector<std::int16_t> buf(8192);
        std::size_t samples = 0;
        int rc = MPG123_OK;
        // A new format notice is not the end of the data. The last read can bring samples along
        // with its end code, so they are counted before rc is tested again.
        while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT) {
            std::size_t done = 0;
            rc = mpg123_read(h, buf.data(), buf.size() * sizeof(std::int16_t), &done);
            const std::size_t n = done / sizeof(std::int16_t);
            samples += n;
            for (std::size_t i = 0; i < n; ++i) s.peak = std::max(s.peak, std::abs(buf[i]) / 32768.0);
        }
        s.ok = rc == MPG123_DONE && s.channels > 0;
        // Samples of the channels are interleaved: 2000 values in stereo are 1000 frames.
        s.frames = s.channels > 0 ? samples / static_cast<std::size_t>(s.channels) : 0;
    }
    mpg123_close(h);
    mpg123_delete(h);
    return s;
}

std::vector<std::uint8_t> gunzip(const std::vector<std::uint8_t>& bytes) {
    z_stream zs{};
    std::vector<std::uint8_t> out;
    // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer.
    if (inflateInit2(&zs, 16 + 15) != Z_OK) return out;
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::vector<std::uint8_t> chunk(16384);
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<long>(chunk.size() - zs.avail_out));
    }
    inflateEnd(&zs);
    // Input that is cut short or damaged ends the loop with another code, and the partial output
    // is dropped.
    if (rc != Z_STREAM_END) out.clear();
    return out;
}

}  // namespace assetgen_test

// Compares what two builds of the game wrote from the same input, as the
// cross-architecture check needs it: PNG pictures decoded, with the render
// references' tolerance per colour channel (SDL's software blending rounds
// a translucent fill one level differently on arm64); mp3 sounds decoded,
// within a small tolerance (the encoder's output differs between
// processors); anything else byte for byte. Prints what differs and exits 1; exits 2 on a file it cannot
// read.
//
//   zintrel_output_compare EXPECTED ACTUAL

#include <mpg123.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/render/support/golden.h"

namespace {

// Largest difference allowed per colour channel between two processors'
// pictures. The software renderer draws upright sprites as rectangle
// copies, and SDL's blitters round a translucent copy differently on x86-64
// and arm64: by up to 5 levels, measured, where a pixel lies under several
// translucent layers. That is more than one build's tolerance against its
// own references (kGoldenTolerance), and still far below what a moved,
// missing or wrongly tinted sprite changes.
constexpr int kPictureTolerance = 8;
static_assert(kPictureTolerance >= zen::testing::kGoldenTolerance);

// Largest difference allowed per decoded 16-bit sample. Debian's LAME
// encodes the same samples to other bytes on arm64 (its own float code and
// vector paths), which decode up to 47 steps apart (-57 dBFS): far below the
// encoder's own quantisation noise. A wrong, shifted or missing sound
// differs by thousands.
constexpr int kSampleTolerance = 64;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<std::vector<unsigned char>> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

std::optional<Image> decodePng(const std::string& path) {
    Image image;
    int channels = 0;
    unsigned char* px = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (px == nullptr) return std::nullopt;
    image.rgba.assign(
        px, px + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    stbi_image_free(px);
    return image;
}

struct Sound {
    long rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

std::optional<Sound> decodeMp3(const std::string& path) {
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (h == nullptr) return std::nullopt;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    Sound sound;
    int encoding = 0;
    int rc = MPG123_ERR;
    if (mpg123_open(h, path.c_str()) == MPG123_OK &&
        mpg123_getformat(h, &sound.rate, &sound.channels, &encoding) == MPG123_OK) {
        mpg123_format_none(h);
        mpg123_format(h, sound.rate, sound.channels, MPG123_ENC_SIGNED_16);
        std::vector<std::int16_t> buffer(8192);
        rc = MPG123_OK;
        while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT) {
            std::size_t done = 0;
            rc = mpg123_read(h, buffer.data(), buffer.size() * sizeof(std::int16_t), &done);
            sound.samples.insert(sound.samples.end(), buffer.begin(),
                                 buffer.begin() + static_cast<std::ptrdiff_t>(done / sizeof(std::int16_t)));
        }
    }
    mpg123_close(h);
    mpg123_delete(h);
    if (rc != MPG123_DONE) return std::nullopt;
    return sound;
}

int unreadable(const std::string& path) {
    std::fprintf(stderr, "%s: cannot read it\n", path.c_str());
    return 2;
}

// Compares two equally long runs of values (colour channels, samples):
// 0 when none differs by more than `tolerance`, else 1 with what differs.
template <class T>
int compareValues(const std::vector<T>& a, const std::vector<T>& b, int tolerance, const char* what,
                  const std::string& expected, const std::string& actual) {
    int worst = 0;
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(a[i] - b[i]);
        if (d > tolerance) ++off;
        if (d > worst) worst = d;
    }
    if (off == 0) return 0;
    std::printf("%s: %zu %s differ from %s by more than %d (at most %d)\n", actual.c_str(), off, what,
                expected.c_str(), tolerance, worst);
    return 1;
}

int comparePictures(const std::string& expected, const std::string& actual) {
    const auto a = decodePng(expected);
    if (!a) return unreadable(expected);
    const auto b = decodePng(actual);
    if (!b) return unreadable(actual);
    if (a->width != b->width || a->height != b->height) {
        std::printf("%s: %d x %d where %s is %d x %d\n", actual.c_str(), b->width, b->height,
                    expected.c_str(), a->width, a->height);
        return 1;
    }
    return compareValues(a->rgba, b->rgba, kPictureTolerance, "channel values", expected, actual);
}

int compareSounds(const std::string& expected, const std::string& actual) {
    const auto a = decodeMp3(expected);
    if (!a) return unreadable(expected);
    const auto b = decodeMp3(actual);
    if (!b) return unreadable(actual);
    if (a->rate != b->rate || a->channels != b->channels || a->samples.size() != b->samples.size()) {
        std::printf("%s: %ld Hz × %d, %zu samples where %s has %ld Hz × %d, %zu samples\n", actual.c_str(),
                    b->rate, b->channels, b->samples.size(), expected.c_str(), a->rate, a->channels,
                    a->samples.size());
        return 1;
    }
    return compareValues(a->samples, b->samples, kSampleTolerance, "samples", expected, actual);
}

int compareBytes(const std::string& expected, const std::string& actual) {
    const auto a = readBytes(expected);
    if (!a) return unreadable(expected);
    const auto b = readBytes(actual);
    if (!b) return unreadable(actual);
    if (*a == *b) return 0;
    std::printf("%s differs from %s\n", actual.c_str(), expected.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zintrel_output_compare EXPECTED ACTUAL\n");
        return 2;
    }
    const std::string expected = argv[1];
    const std::string actual = argv[2];
    if (endsWith(expected, ".png")) return comparePictures(expected, actual);
    if (endsWith(expected, ".mp3")) return compareSounds(expected, actual);
    return compareBytes(expected, actual);
}

#pragma once
// Shared by the asset tests: where things are, and plain decoders.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen_test {

std::string generatedRoot();  // the build tree's generated resources
std::string sourceRoot();     // resources/ of the source tree
std::vector<assetgen::ManifestEntry> manifest();

std::vector<std::uint8_t> readBytes(const std::string& path);

struct DecodedImage {
    int width = 0, height = 0, channels = 0;
    bool ok = false;
};
DecodedImage decodePng(const std::vector<std::uint8_t>& bytes);

struct DecodedSound {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::size_t frames = 0;  // samples per channel
    double peak = 0;         // largest magnitude, 0..1
};
DecodedSound decodeMp3(const std::string& path);

std::vector<std::uint8_t> gunzip(const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen_test

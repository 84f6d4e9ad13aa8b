#pragma once
// Packs painted frames into one texture and describes it as a
// texture-packer format-2 plist.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight RGBA8, rows top to bottom
};

struct PackedFrame {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Atlas {
    Image texture;
    std::map<std::string, PackedFrame> frames;  // sorted by name: deterministic plist
};

// Throws std::runtime_error when the frames do not fit a 4096 x 4096 texture.
Atlas packAtlas(const std::map<std::string, Image>& frames);

std::string atlasPlist(const Atlas& atlas, const std::string& textureFileName);

}  // namespace assetgen

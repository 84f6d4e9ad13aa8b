#pragma once
// Reading sprite-sheet descriptions (texture-packer plists, formats 1-3)
// into plain data, apart from any texture, so the reader can be tested and
// fuzzed on its own. See docs/assets.md for the format.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/plist.h"
#include "engine/base/geometry.h"

namespace zen {

struct AtlasFrame {
    std::string name;
    Rect rect;  // pixels, top-left origin; size as shown (unrotated)
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct Atlas {
    int format = 0;
    // Texture file names from the metadata, most preferred first, as written
    // (relative to the plist).
    std::vector<std::string> textureFiles;
    std::vector<AtlasFrame> frames;
    // Entries that were not usable (no rect, not a dict...).
    int skipped = 0;
};

// Lenient: each frame is read by the keys it has (format 3's textureRect,
// else format 2's frame), whatever metadata.format says.
Atlas readAtlas(const PlistValue& root);

// "{{1,2},{3,4}}" / "{1,2}": the numbers in order. False when fewer than
// needed are present.
bool parseRectString(std::string_view text, Rect& out);
bool parsePairString(std::string_view text, float& a, float& b);

}  // namespace zen

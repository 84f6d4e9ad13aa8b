/*
 * Turns a parsed sprite-sheet plist into an Atlas of named frames. readAtlas takes the texture
 * names from the metadata, then gives each dictionary under "frames" to readFrame, which picks a
 * layout by the keys present. Rectangles and pairs written as text go through numbersIn, which
 * looks for numbers and passes over braces, commas and spaces. An unusable entry adds one to
 * skipped and the others are still read.
 */
#include "engine/assets/atlas.h"

#include <charconv>
#include <cmath>

#include "engine/base/number_text.h"

namespace zen {
namespace {

// Pulls up to n numbers out of text like "{{1, 2}, {3.5,-4}}".
int numbersIn(std::string_view text, float* out, int n) {
    int found = 0;
    std::size_t i = 0;
    while (i < text.size() && found < n) {
        const char c = text[i];
        const bool starts = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
        if (!starts) {
            ++i;
            continue;
        }
        std::size_t j = i;
        // The plus sign is stepped over here because from_chars style parsing does not accept one.
        if (text[j] == '+') ++j;
        double v = 0;
        auto [end, ec] = floatFromChars(text.data() + j, text.data() + text.size(), v);
        const std::size_t used = static_cast<std::size_t>(end - text.data());
        // A number too large or too small to represent still fills its slot, with 0, so the
        // numbers after it keep their places.
        if (ec == std::errc::result_out_of_range) {
            v = 0;
        } else if (ec != std::errc() || used == j) {
            // A lone sign or dot is no number; the search goes on behind it.
            i = j + 1;
            continue;
        }
        // Coordinates beyond this are nonsense, and keeping floats finite
        // keeps later arithmetic defined.
        if (!std::isfinite(v) || std::fabs(v) > 1e7) v = 0;
        out[found++] = static_cast<float>(v);
        i = used;
    }
    return found;
}

// The same bound as numbersIn for numbers that come as plist numbers.
float coordinate(const PlistValue& v) {
    const float f = v.asFloat();
    return std::fabs(f) > 1e7f ? 0.0f : f;
}

bool readPair(const PlistValue& v, float& a, float& b) {
    return v.isString() && parsePairString(v.asString(), a, b);
}

// The first layout whose key is present decides: a malformed textureRect fails the frame even if a
// "frame" key is there as well. On false, out may be partly filled. A pair that cannot be read
// leaves its fields as they were and does not fail the frame.
bool readFrame(std::string name, const PlistValue& d, AtlasFrame& out) {
    out.name = std::move(name);
    if (const PlistValue* tr = d.find("textureRect")) {  // format 3
        if (!tr->isString() || !parseRectString(tr->asString(), out.rect)) return false;
        out.rotated = d["textureRotated"].asBool();
        readPair(d["spriteOffset"], out.offset.x, out.offset.y);
        if (!readPair(d["spriteSourceSize"], out.originalSize.width, out.originalSize.height)) {
            readPair(d["spriteSize"], out.originalSize.width, out.originalSize.height);
        }
    } else if (const PlistValue* fr = d.find("frame")) {  // formats 1 and 2
        if (!fr->isString() || !parseRectString(fr->asString(), out.rect)) return false;
        out.rotated = d["rotated"].asBool();
        readPair(d["offset"], out.offset.x, out.offset.y);
        readPair(d["sourceSize"], out.originalSize.width, out.originalSize.height);
    } else if (d.find("x") && d.find("width")) {  // format 0
        out.rect =
            Rect(coordinate(d["x"]), coordinate(d["y"]), coordinate(d["width"]), coordinate(d["height"]));
        out.offset = Vec2(coordinate(d["offsetX"]), coordinate(d["offsetY"]));
        out.originalSize = Size(coordinate(d["originalWidth"]), coordinate(d["originalHeight"]));
    } else {
        return false;
    }
    if (out.rect.size.width < 0 || out.rect.size.height < 0) return false;
    // Without a usable source size the sprite counts as untrimmed: a 30 by 20 rect with source
    // size {0,0} gets an original size of 30 by 20.
    if (out.originalSize.width <= 0 || out.originalSize.height <= 0) out.originalSize = out.rect.size;
    return true;
}

}  // namespace

bool parseRectString(std::string_view text, Rect& out) {
    float v[4];
    // out is written after all four numbers are found, so a failed parse leaves it unchanged.
    // Numbers after the fourth are ignored.
    if (numbersIn(text, v, 4) < 4) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool parsePairString(std::string_view text, float& a, float& b) {
    float v[2];
    if (numbersIn(text, v, 2) < 2) return false;
    a = v[0];
    b = v[1];
    return true;
}

Atlas readAtlas(const PlistValue& root) {
    Atlas atlas;
    const PlistValue& meta = root["metadata"];
    atlas.format = static_cast<int>(meta["format"].asInt(0));
    // The order of these keys sets the order of preference in textureFiles; an empty name adds
    // nothing.
    for (const char* key : {"textureFileName", "realTextureFileName"}) {
        const std::string file = meta[key].asString();
        if (!file.empty()) atlas.textureFiles.push_back(file);
    }
    const PlistValue& frames = root["frames"];
    // Keys and items run in parallel: key i is the name of the frame in item i.
    for (std::size_t i = 0; i < frames.keys().size(); ++i) {
        // A new frame for each entry keeps what a failed read left behind out of the next one.
        AtlasFrame f;
        const PlistValue& entry = frames.items()[i];
        if (entry.isDict() && readFrame(frames.keys()[i], entry, f)) {
            atlas.frames.push_back(std::move(f));
        } else {
            ++atlas.skipped;
        }
    }
    return atlas;
}

}  // namespace zen

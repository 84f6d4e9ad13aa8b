// The generated resource tree, read back with plain decoders the way a
// game engine would read it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/base64.h"
#include "tests/tools/assetgen/test_support.h"
#include "tools/assetgen/particles.h"

namespace {

using assetgen::AssetKind;
using namespace assetgen_test;

// A rectangle in pixels. All zeros is also what the layout test uses for a frame that the atlas
// lacks.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The size test comes first because the subtraction would wrap round for a string shorter than the
// tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads the atlas plist into frame rectangles; fails the test on bad structure.
struct AtlasFile {
    // Keyed by the name in the plist, which the tests look up with the manifest's path for a
    // frame.
    std::map<std::string, Rect> frames;
    int width = 0, height = 0, format = 0;
    std::string texture;
};

// A plist dictionary is a flat run of siblings, key then value. The loops here step from key to
// key and take the sibling after each key as its value, at the top level, for each frame and for
// each frame's properties.
AtlasFile readAtlas() {
    AtlasFile a;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((generatedRoot() + "/texture_zintrel.plist").c_str()));
    const pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node k = root.child("key"); k; k = k.next_sibling("key")) {
        const pugi::xml_node value = k.next_sibling();
        if (std::string(k.text().get()) == "frames") {
            for (pugi::xml_node fk = value.child("key"); fk; fk = fk.next_sibling("key")) {
                const pugi::xml_node fd = fk.next_sibling("dict");
                Rect r;
                for (pugi::xml_node p = fd.child("key"); p; p = p.next_sibling("key")) {
                    const std::string key = p.text().get();
                    if (key == "frame") {
                        // sscanf returns how many numbers it converted, so 4 means the whole
                        // rectangle was read: "{{10,20},{30,40}}" gives x 10, y 20, w 30, h 40.
                        EXPECT_EQ(std::sscanf(p.next_sibling().text().get(), "{{%d,%d},{%d,%d}}", &r.x, &r.y,
                                              &r.w, &r.h),
                                  4);
                    } else if (key == "rotated") {
                        // A plist boolean is an empty element named true or false, so the name is
                        // checked and not the text. A rotated frame would cover an area with width
                        // and height swapped, which the overlap test does not allow for.
                        EXPECT_STREQ(p.next_sibling().name(), "false");
                    } else if (key == "offset") {
                        EXPECT_STREQ(p.next_sibling().text().get(), "{0,0}");
                    }
                }
                a.frames[fk.text().get()] = r;
            }
        } else if (std::string(k.text().get()) == "metadata") {
            for (pugi::xml_node p = value.child("key"); p; p = p.next_sibling("key")) {
                const std::string key = p.text().get();
                if (key == "format") a.format = p.next_sibling().text().as_int();
                if (key == "textureFileName") a.texture = p.next_sibling().text().get();
                if (key == "size") std::sscanf(p.next_sibling().text().get(), "{%d,%d}", &a.width, &a.height);
            }
        }
    }
    return a;
}

TEST(GeneratedAssets, EveryManifestFileExistsAndEveryPngDecodes) {
    int bumperFrames = 0;
    for (const auto& e : manifest()) {
        // Frames are looked up in the atlas by the next test, not as files of their own.
        if (e.kind == AssetKind::Frame) continue;
        const std::string path = generatedRoot() + "/" + e.path;
        const auto bytes = readBytes(path);
        ASSERT_FALSE(bytes.empty()) << "missing or empty: " << e.path;
        if (!endsWith(e.path, ".png")) continue;
        const DecodedImage img = decodePng(bytes);
        EXPECT_TRUE(img.ok) << e.path;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (e.path.rfind("bumper/", 0) == 0) {
            ++bumperFrames;
            // Shown at scale 2 on the 800 x 480 screen.
            EXPECT_LE(img.width, 400) << e.path;
            EXPECT_LE(img.height, 240) << e.path;
        }
    }
    // An exact count, so a bumper frame dropped from the manifest is noticed; adding or removing
    // one means changing this number.
    EXPECT_EQ(bumperFrames, 118);
}

TEST(GeneratedAssets, AtlasHoldsEveryFrameInsideItsTextureWithoutOverlap) {
    const AtlasFile a = readAtlas();
    EXPECT_EQ(a.format, 2);
    EXPECT_EQ(a.texture, "texture_zintrel.png");
    const DecodedImage tex = decodePng(readBytes(generatedRoot() + "/" + a.texture));
    ASSERT_TRUE(tex.ok);
    // The frame bounds below are checked against the plist's size, so that size must first match
    // the real image.
    EXPECT_EQ(tex.width, a.width);
    EXPECT_EQ(tex.height, a.height);
    for (const auto& e : manifest()) {
        if (e.kind != AssetKind::Frame) continue;
        const auto it = a.frames.find(e.path);
        // This has to stop the test, since the iterator is dereferenced next.
        ASSERT_NE(it, a.frames.end()) << "frame not in atlas: " << e.path;
        const Rect& r = it->second;
        EXPECT_GT(r.w, 0) << e.path;
        EXPECT_GT(r.h, 0) << e.path;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= a.width && r.y + r.h <= a.height) << e.path;
    }
    // Starting j just after i compares each pair once and never a frame with itself.
    for (auto i = a.frames.begin(); i != a.frames.end(); ++i)
        for (auto j = std::next(i); j != a.frames.end(); ++j) {
            const Rect &p = i->second, &q = j->second;
            // Two rectangles are apart if they are separated along at least one axis. Using <=
            // lets neighbours share an edge: a frame at x 0 with width 10 does not overlap one at
            // x 10.
            const bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
            EXPECT_TRUE(apart) << i->first << " overlaps " << j->first;
        }
}

// The frames' sizes are the screens' layout; these are the constraints the
// screens' fixed positions rely on.
TEST(GeneratedAssets, FrameSizesFitTheLayout) {
    const AtlasFile a = readAtlas();
    // A missing frame gives a zero rectangle, so the exact size checks report its name where at()
    // would throw.
    const auto size = [&](const std::string& n) { return a.frames.count(n) ? a.frames.at(n) : Rect{}; };
    for (const char* bg :
         {"splash_bg.png", "menu_bg.png", "gameplay_bg.png", "gameover_bg.png", "about_bg.png"}) {
        EXPECT_EQ(size(bg).w, 800) << bg;  // the menu places children in its background's space
        EXPECT_EQ(size(bg).h, 480) << bg;
    }
    // Slider: track centred at y 160 in a 480-high column, arrow at 380 above it.
    const Rect track = size("gameplay_slidearea.png"), knob = size("gameplay_slider.png");
    const Rect arrow = size("gameplay_arrow.png");
    // The knob's centre can move only as far as keeps the whole knob on the track, half its height
    // from either end. A track 300 high with a knob of 60 gives 40 to 280, a travel of 240, which
    // is the track's height less the knob's.
    const float minY = 160.0f - static_cast<float>(track.h) / 2 + static_cast<float>(knob.h) / 2;
    const float maxY = 160.0f + static_cast<float>(track.h) / 2 - static_cast<float>(knob.h) / 2;
    EXPECT_GE(160 - track.h / 2, 0);
    // The track's upper end must stay at or below the arrow's lower edge.
    EXPECT_LE(160 + track.h / 2, 380 - arrow.h / 2);
    // The 50-point success band must leave a real drag: more than three times the band.
    EXPECT_GT(maxY - minY, 150.0f);
    // The catch area adds 100 on both sides of the knob, and the column is widened equally here,
    // so the check comes down to the knob being no wider than the 236 column.
    EXPECT_LE(knob.w + 2 * 100, 236 + 2 * 100);  // the widened catch area is centred on the column
    EXPECT_EQ(size("gameplay_slidemovement.png").w, 236);
    // Tap target centred at (118, 160): inside its 236-point column.
    EXPECT_LE(size("gameplay_tapcircle.png").w, 236);
    // With its centre at y 160, anything higher than 320 would reach below the screen's bottom
    // edge.
    EXPECT_LE(size("gameplay_tapcircle.png").h, 2 * 160);
    // The score circle must fit the middle band between the columns.
    EXPECT_LE(size("gameplay_circle.png").w, 800 - 2 * 236);
    // Main menu bottom row: tutorial and more-games buttons 200 points apart at y 27.5.
    EXPECT_LE(size("button_tutorial.png").w / 2 + size("button_moregames.png").w / 2, 200);
    // A centre at y 27.5 leaves room for twice that height above the screen's bottom edge.
    EXPECT_LE(size("button_tutorial.png").h, 55);
}

// The parts of a text .fnt file the tests need. The common values stay as text, and chars is keyed
// by character code.
struct FntFile {
    std::map<std::string, std::string> common;
    std::string pageFile;
    std::map<int, Rect> chars;
};

// Each line is a tag followed by key=value words. The pairs go into a map, and the tag then
// decides where they are kept. A char line that lacks a number makes std::stoi throw on the empty
// string, which fails the test.
FntFile readFnt(const std::string& path) {
    FntFile f;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag, kv;
        words >> tag;
        std::map<std::string, std::string> v;
        // Words are split at white space, so values must not contain spaces; a word without an
        // equals sign is skipped.
        while (words >> kv)
            if (const auto eq = kv.find('='); eq != std::string::npos)
                v[kv.substr(0, eq)] = kv.substr(eq + 1);
        if (tag == "common") f.common = v;
        // Drops the quotation marks around the file name, which must be present.
        if (tag == "page") f.pageFile = v["file"].substr(1, v["file"].size() - 2);
        if (tag == "char")
            f.chars[std::stoi(v["id"])] = {std::stoi(v["x"]), std::stoi(v["y"]), std::stoi(v["width"]),
                                           std::stoi(v["height"])};
    }
    return f;
}

TEST(GeneratedAssets, BitmapFontsCoverPrintableAsciiOnTheirPage) {
    std::map<std::string, int> digitHeight;
    for (const char* name : {"fonts/scorezq.fnt", "fonts/wordzq.fnt"}) {
        const FntFile f = readFnt(generatedRoot() + "/" + name);
        ASSERT_FALSE(f.pageFile.empty()) << name;
        // The page is named relative to the folder of the .fnt file, so that folder is put in
        // front.
        const std::string page = std::filesystem::path(name).parent_path().string() + "/" + f.pageFile;
        const DecodedImage img = decodePng(readBytes(generatedRoot() + "/" + page));
        ASSERT_TRUE(img.ok) << page;
        // The numbers are compared as text, so the font file must write them plainly, without
        // leading zeros.
        EXPECT_EQ(std::to_string(img.width), f.common.at("scaleW"));
        EXPECT_EQ(std::to_string(img.height), f.common.at("scaleH"));
        EXPECT_GT(std::stoi(f.common.at("lineHeight")), 0);
        for (int c = 32; c <= 126; ++c) {
            ASSERT_TRUE(f.chars.count(c)) << name << " lacks " << c;
            const Rect& r = f.chars.at(c);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= img.width && r.y + r.h <= img.height)
                << name << " " << c;
            // A space draws nothing, so its rectangle may be empty.
            if (c != ' ') {
                EXPECT_GT(r.w * r.h, 0) << name << " has an empty glyph " << c;
            }
        }
        // The height of the digit 0 stands for the size of the whole font in the comparison below.
        digitHeight[name] = f.chars.at('0').h;
    }
    EXPECT_GT(digitHeight["fonts/scorezq.fnt"],
              digitHeight["fonts/wordzq.fnt"]);  // scores are the large font
}

TEST(GeneratedAssets, TrueTypeFontOpensWithFreeTypeAndHasAscii) {
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(lib, (generatedRoot() + "/fonts/HoboBT.ttf").c_str(), 0, &face), 0);
    EXPECT_TRUE(FT_IS_SCALABLE(face));
    // FreeType returns index 0 for a character the font has no glyph for.
    for (char32_t c = U'!'; c <= U'~'; ++c) EXPECT_NE(FT_Get_Char_Index(face, c), 0u) << static_cast<int>(c);
    // The face goes first, because closing the library destroys any face still open and would
    // leave this handle dangling.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

TEST(GeneratedAssets, ParticlePlistsAreCompleteAndTheirTexturesLoad) {
    int embedded = 0, radial = 0;
    for (const auto& e : manifest()) {
        if (e.kind != AssetKind::Particle) continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((generatedRoot() + "/" + e.path).c_str())) << e.path;
        std::map<std::string, pugi::xml_node> values;
        for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k; k = k.next_sibling("key"))
            values[k.text().get()] = k.next_sibling();
        for (const auto& [key, unused] : assetgen::particleDefaults())
            EXPECT_TRUE(values.count(key)) << e.path << " lacks " << key;
        const int type = values["emitterType"].text().as_int(-1);
        EXPECT_TRUE(type == 0 || type == 1) << e.path;
        radial += type == 1;
        const int src = values["blendFuncSource"].text().as_int(),
                  dst = values["blendFuncDestination"].text().as_int();
        EXPECT_TRUE(src == 770 && (dst == 771 || dst == 1)) << e.path << " blend " << src << "/" << dst;
        EXPECT_GT(values["maxParticles"].text().as_int(), 0) << e.path;
        EXPECT_GT(values["particleLifespan"].text().as_double(), 0.0) << e.path;
        const std::string texture = values["textureFileName"].text().get();
        const auto file = readBytes(generatedRoot() + "/particle/" + texture);
        EXPECT_TRUE(decodePng(file).ok) << e.path << ": " << texture;
        if (values.count("textureImageData")) {
            ++embedded;
            const zen::Result<std::vector<std::uint8_t>> packed =
                zen::decodeBase64(values["textureImageData"].text().get());
            ASSERT_TRUE(packed) << e.path << ": " << packed.error();
            const auto inline_png = gunzip(*packed);
            EXPECT_TRUE(decodePng(inline_png).ok) << e.path << " textureImageData";
            EXPECT_EQ(inline_png, file) << e.path << " embeds a texture other than the one it names";
        }
    }
    EXPECT_GE(embedded, 1);
    EXPECT_GE(radial, 1);
}

}  // namespace

#include "tools/assetgen/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <variant>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output_file.h"

namespace assetgen {
namespace {

// The picture on a 512-unit square, y down: a night tile, a coral tap
// target in the left column and a teal slider in the right one — the two
// thumbs of a round.
constexpr float kUnits = 512;

struct Circle {
    float cx, cy, r;
    const char* colour;
};
struct Box {
    float x, y, w, h, radius;
    const char* colour;
};

constexpr Box kTile{16, 16, 480, 480, 96, "night"};
// The columns mirror each other about x = 256: the left spans 56 to 240, the right 272 to 456.
// Their centres, 148 and 364, are the x positions of the target and the slider.
constexpr Box kColumnLeft{56, 72, 184, 368, 48, "night2"};
constexpr Box kColumnRight{272, 72, 184, 368, 48, "night2"};
constexpr Circle kTargetRing{148, 256, 70, "coral"};
// Not a real hole: it paints the column's colour over the ring, leaving a band 70 - 46 = 24 units
// wide. Recolouring the column means changing this too.
constexpr Circle kTargetHole{148, 256, 46, "night2"};
constexpr Circle kTargetDot{148, 256, 28, "coral"};
// A radius of half the width gives round ends, and 340 + 24 puts the centre line at 364, under the
// knob.
constexpr Box kTrack{340, 112, 48, 288, 24, "teal2"};
constexpr Circle kKnob{364, 160, 42, "teal"};
constexpr Circle kKnobShine{352, 148, 14, "cream"};

// Back to front; the PNG sizes and the SVG both draw this one list.
using Shape = std::variant<Box, Circle>;
// Later entries cover earlier ones. A new shape type needs both a draw and an svg overload, or the
// visits do not compile.
constexpr Shape kShapes[] = {kTile,      kColumnLeft, kColumnRight, kTargetRing, kTargetHole,
                             kTargetDot, kTrack,      kKnob,        kKnobShine};

Rgba colour(const Palette& p, const char* name) {
    const auto it = p.find(name);
    if (it == p.end()) throw std::runtime_error(std::string("icon: palette has no colour ") + name);
    return it->second;
}

std::string hex(const Rgba& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Exactly # plus six digits and the terminator; the clamp keeps each channel within two
    // digits. A value of 0.5 becomes 127.5, rounded to 128, hence 80. Alpha is left out.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

void draw(Canvas& c, const Palette& p, const Box& b, float s) {
    // Distances are in pixels, so the shape is scaled before the mask is made. At size 64 the
    // scale is 0.125 and the tile spans 2 to 62; the extra 2 pixels leave room for the soft edge.
    const Bounds bounds{b.x * s, b.y * s, (b.x + b.w) * s, (b.y + b.h) * s};
    c.fill(c.maskOf(roundRect(b.x * s, b.y * s, b.w * s, b.h * s, b.radius * s), bounds.grown(2)),
           Paint{.from = colour(p, b.colour)});
}

void draw(Canvas& c, const Palette& p, const Circle& e, float s) {
    const Bounds bounds{(e.cx - e.r) * s, (e.cy - e.r) * s, (e.cx + e.r) * s, (e.cy + e.r) * s};
    c.fill(c.maskOf(ellipse(e.cx * s, e.cy * s, e.r * s, e.r * s), bounds.grown(2)),
           Paint{.from = colour(p, e.colour)});
}

double d(float v) {
    return static_cast<double>(v);
}

std::string svg(const Palette& p, const Box& b) {
    char buf[160];
    // The temporary string from hex lives until the call ends, so c_str() stays valid. %g prints
    // 56 without trailing zeros.
    std::snprintf(buf, sizeof buf,
                  "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n", d(b.x),
                  d(b.y), d(b.w), d(b.h), d(b.radius), hex(colour(p, b.colour)).c_str());
    return buf;
}

std::string svg(const Palette& p, const Circle& e) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n", d(e.cx), d(e.cy),
                  d(e.r), hex(colour(p, e.colour)).c_str());
    return buf;
}

}  // namespace

std::vector<std::uint8_t> renderIcon(int size, const Palette& palette) {
    Canvas c(size, size);
    const float s = static_cast<float>(size) / kUnits;
    for (const Shape& shape : kShapes) std::visit([&](const auto& one) { draw(c, palette, one, s); }, shape);
    return c.toRgba8();
}

std::string iconSvg(const Palette& palette) {
    // The literal 512 has to match kUnits, since the shapes are written without scaling.
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n";
    for (const Shape& shape : kShapes)
        out += std::visit([&](const auto& one) { return svg(palette, one); }, shape);
    out += "</svg>\n";
    return out;
}

void writeIconTheme(const std::string& dir, const std::string& name, const Palette& palette) {
    namespace fs = std::filesystem;
    for (const int size : kIconSizes) {
        // A size of 64 goes to hicolor/64x64/apps. Each size is rendered from the shapes anew, not
        // shrunk from a larger picture.
        const fs::path folder =
            fs::path(dir) / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(folder);
        writeFile((folder / (name + ".png")).string(), encodePngRgba(size, size, renderIcon(size, palette)));
    }
    const fs::path scalable = fs::path(dir) / "hicolor" / "scalable" / "apps";
    fs::create_directories(scalable);
    writeFile((scalable / (name + ".svg")).string(), iconSvg(palette));
}

void writeWebIcons(const std::string& dir, const Palette& palette) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    for (const int size : kWebIconSizes)
        writeFile((fs::path(dir) / ("icon-" + std::to_string(size) + ".png")).string(),
                  encodePngRgba(size, size, renderIcon(size, palette)));
}

}  // namespace assetgen

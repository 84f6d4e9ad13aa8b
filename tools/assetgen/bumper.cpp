/*
 * Draws one frame of the studio animation and encodes it as a palette PNG. Each element has its
 * own span of frames, turned by phase() into a progress from 0 to 1 that drives its position, size
 * or opacity. bumperFrame collects drawing operations in a list, paints them in order on a canvas,
 * then maps the pixels to the palette and encodes them. A frame depends only on its number, the
 * palette and the fonts, so frames can be made in whatever order is wanted.
 */
#include "tools/assetgen/bumper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "tools/assetgen/output_file.h"
#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

// Progress of an animation that runs from frame a to frame b, eased out.
float phase(int f, int a, int b) {
    // The result is 0 up to frame a and 1 from frame b on; b must differ from a. Halfway, at f =
    // 17 for 4 to 30, t is 0.5 and the eased value 0.75.
    const float t = std::clamp(static_cast<float>(f - a) / static_cast<float>(b - a), 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

std::string num(float v) {
    return std::to_string(v);
}

Op op(const std::string& kind, std::vector<std::string> args, std::map<std::string, std::string> attrs) {
    return Op{kind, std::move(args), std::move(attrs), "bumper"};
}

std::string withAlpha(const std::string& colour, float a) {
    return colour + "@" + num(std::clamp(a, 0.0f, 1.0f));
}

// The order fixes the palette indices. A colour drawn in a frame but absent here is still painted,
// then snapped to the nearest ramp.
const char* const kInks[] = {"teal", "coral", "gold", "cream", "white", "ink"};
// Six ramps of 36 plus the background make 217 entries. The total must stay within 256 because
// quantise stores indices in one byte; with six inks the limit is 42 steps.
constexpr int kRamp = 36;

std::vector<std::array<std::uint8_t, 4>> bumperPalette(const Palette& palette) {
    const auto to8 = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const Rgba bg = palette.at("night");
    std::vector<std::array<std::uint8_t, 4>> out;
    for (const char* ink : kInks) {
        const Rgba c = palette.at(ink);
        for (int i = 0; i < kRamp; ++i) {
            // Starts at 1/36 and ends at exactly 1, so the pure ink is included and the background
            // is not repeated in each ramp. It is added once after the loops.
            const float t = static_cast<float>(i + 1) / static_cast<float>(kRamp);
            out.push_back({to8(bg.r + (c.r - bg.r) * t), to8(bg.g + (c.g - bg.g) * t),
                           to8(bg.b + (c.b - bg.b) * t), 255});
        }
    }
    out.push_back({to8(bg.r), to8(bg.g), to8(bg.b), 255});
    return out;
}

// Gives one palette index per RGBA pixel by searching for the nearest entry. Alpha plays no part
// in the match.
std::vector<std::uint8_t> quantise(const std::vector<std::uint8_t>& rgba,
                                   const std::vector<std::array<std::uint8_t, 4>>& pal) {
    // Each distinct colour is searched once and then looked up, which spares 217 comparisons for
    // each repeated pixel. The cache lasts for one call, so it always belongs to the given
    // palette.
    std::unordered_map<std::uint32_t, std::uint8_t> cache;
    std::vector<std::uint8_t> out(rgba.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        const std::uint32_t key =
            static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        auto it = cache.find(key);
        if (it == cache.end()) {
            // The starting distance is above the largest possible one, 9 x 255 x 255 = 585225, so
            // some entry always wins.
            int best = 0, bestD = 1 << 30;
            for (std::size_t k = 0; k < pal.size(); ++k) {
                const int dr = p[0] - pal[k][0], dg = p[1] - pal[k][1], db = p[2] - pal[k][2];
                const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;  // rough perceptual weights
                // The strict comparison lets the earlier palette entry win a tie, which keeps the
                // output repeatable.
                if (d < bestD) {
                    bestD = d;
                    best = static_cast<int>(k);
                }
            }
            it = cache.emplace(key, static_cast<std::uint8_t>(best)).first;
        }
        out[i] = it->second;
    }
    return out;
}

}  // namespace

// n counts from 1, while the timings below use f, which runs from 0 to 117.
std::vector<std::uint8_t> bumperFrame(int n, const Palette& palette, FontLibrary& fonts) {
    const int f = n - 1;
    Canvas c(kBumperWidth, kBumperHeight);
    c.clear(palette.at("night"));
    // Everything fades back to the bare background at the end, which is what
    // the splash background shows when the logo comes in.
    const float fade = 1.0f - phase(f, 104, 117);
    const float cx = 200, cy = 96;
    std::vector<Op> ops;

    // The two strokes form a V meeting at 200,138. The right one starts at frame 20, before the
    // left one is finished at 30. At f = 17 pl is 0.75 and the left stroke has reached 191,118.
    const float pl = phase(f, 4, 30), pr = phase(f, 20, 46);
    if (pl > 0.0f) {
        const float x = 164 + (200 - 164) * pl, y = 58 + (138 - 58) * pl;
        ops.push_back(
            op("line", {"164", "58", num(x), num(y), "16"},
               {{"fill", withAlpha("teal", fade)}, {"glow", withAlpha("teal", 0.35f * fade) + ":8"}}));
    }
    if (pr > 0.0f) {
        const float x = 200 + (236 - 200) * pr, y = 138 + (58 - 138) * pr;
        ops.push_back(
            op("line", {"200", "138", num(x), num(y), "16"},
               {{"fill", withAlpha("coral", fade)}, {"glow", withAlpha("coral", 0.35f * fade) + ":8"}}));
    }
    // The ring starts at 90 degrees, the top, and grows by up to 360 degrees around the centre of
    // the mark.
    const float pa = phase(f, 36, 64);
    if (pa > 0.0f)
        ops.push_back(op("arc", {num(cx), num(cy), "66", "7", "90", num(90.0f + 360.0f * pa)},
                         {{"fill", withAlpha("gold", fade)}}));
    // Sparks thrown off when the ring closes.
    const float ps = phase(f, 62, 84);
    // Sparks exist only while their phase is under way. They start at frame 63, just before the
    // ring closes at 64.
    if (ps > 0.0f && ps < 1.0f)
        for (int i = 0; i < 10; ++i) {
            // The step is a tenth of a full turn in radians, so ten sparks are spread evenly; 0.3
            // turns the whole set a little.
            const float a = static_cast<float>(i) * 0.6283185f + 0.3f;
            const float r = 70.0f + 60.0f * ps;
            ops.push_back(op(
                "circle",
                {num(cx + r * std::cos(a)), num(cy + r * std::sin(a) * 0.8f), num(4.0f * (1.0f - ps) + 1.0f)},
                {{"fill", withAlpha(i % 2 ? "gold" : "white", (1.0f - ps) * fade)}}));
        }
    // The name, letter by letter, each rising into place.
    const std::string name = "VANTRO GAMES";
    Font& font = fonts.get("display");
    const int size = 30;
    int width = 0;
    // Uses the same advance plus 2 as the drawing loop below. The two must agree, or the name
    // would not be centred on x = 200.
    for (char ch : name) width += font.glyph(static_cast<char32_t>(ch), size).advance + 2;
    float pen = 200.0f - static_cast<float>(width) * 0.5f;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Letters start three frames apart and take eight to settle. The last of the twelve starts
        // at 93 and rests at 101, before the fade begins at 104.
        const int start = 60 + static_cast<int>(i) * 3;
        const float p = phase(f, start, start + 8);
        const int adv = font.glyph(static_cast<char32_t>(name[i]), size).advance + 2;
        // Spaces and letters whose turn has not come draw nothing, but the pen still moves past
        // them, so each letter keeps its place in all frames.
        if (p > 0.0f && name[i] != ' ')
            ops.push_back(op("text", {std::string(1, name[i]), num(pen), num(200.0f + 12.0f * (1.0f - p))},
                             {{"font", "display"},
                              {"size", std::to_string(size)},
                              {"align", "left"},
                              {"fill", withAlpha("cream", p * fade)}}));
        pen += static_cast<float>(adv);
    }
    // A sheen sweeps over the mark once it is complete.
    const float pg = phase(f, 84, 100);
    if (pg > 0.0f && pg < 1.0f) {
        const float x = 110.0f + 190.0f * pg;
        ops.push_back(op("line", {num(x - 20), "190", num(x + 20), "20", "14"},
                         {{"fill", withAlpha("white", 0.35f * fade)}, {"clip", "130:26:140:140:70"}}));
    }
    // Operations are painted in list order, so later ones cover earlier ones: the ring lies over
    // the strokes, the sheen over the letters.
    for (const Op& o : ops) paintOp(c, o, palette, fonts);
    // The same table has to go to quantise and to the encoder, as the stored indices mean nothing
    // without it.
    const auto pal = bumperPalette(palette);
    return encodePngIndexed(kBumperWidth, kBumperHeight, quantise(c.toRgba8(), pal), pal);
}

}  // namespace assetgen

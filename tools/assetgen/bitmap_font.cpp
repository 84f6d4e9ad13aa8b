/*
 * Turns a line of a font description into a finished bitmap font: a page image and the .fnt text
 * that indexes it. readBitmapFontDescs parses the lines into descriptions, and bakeBitmapFont
 * takes one at a time. For each printable ASCII character it paints shadow, outline and fill on a
 * small canvas, then packs the pictures with packAtlas. The metrics gathered while painting are
 * joined with the packed positions only at the end, because the positions are not known before
 * packing.
 */
#include "tools/assetgen/bitmap_font.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

// A path of fonts/scorezq.fnt gives scorezq.fnt; a path without a slash comes back whole.
std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Returns the descriptions in file order. Attributes left out keep the defaults of BitmapFontDesc,
// and a repeated attribute overwrites the earlier one. The first malformed line ends the reading
// with an exception.
std::vector<BitmapFontDesc> readBitmapFontDescs(const std::string& path) {
    std::vector<BitmapFontDesc> out;
    forEachDescriptionLine(path,
                           [&](const std::string& where, std::vector<std::string>& t, const std::string&) {
                               // Reads t[0] straight away, so it relies on the callback being
                               // given at least one token per line.
                               if (t[0] != "bitmapfont" || t.size() < 2)
                                   throw std::runtime_error(where + ": expected bitmapfont PATH ...");
                               BitmapFontDesc d;
                               d.path = t[1];
                               for (std::size_t i = 2; i < t.size(); ++i) {
                                   // Only the first equals sign separates key from value; later
                                   // ones stay in the value.
                                   const auto eq = t[i].find('=');
                                   if (eq == std::string::npos)
                                       throw std::runtime_error(where + ": expected KEY=VALUE: " + t[i]);
                                   const std::string key = t[i].substr(0, eq), value = t[i].substr(eq + 1);
                                   // Split for each attribute, though only stroke and shadow use
                                   // the parts. For example, stroke=ink:2 gives the colour ink and
                                   // the width 2.
                                   const auto parts = split(value, ':');
                                   if (key == "font")
                                       d.fontKey = value;
                                   else if (key == "size")
                                       d.size = std::stoi(value);
                                   else if (key == "fill")
                                       d.fill = value;
                                   else if (key == "advance")
                                       d.extraAdvance = std::stoi(value);
                                   else if (key == "stroke" && parts.size() == 2) {
                                       d.strokeColour = parts[0];
                                       d.strokeWidth = std::stof(parts[1]);
                                   } else if (key == "shadow" && parts.size() == 4) {
                                       d.shadowColour = parts[0];
                                       d.shadowDx = std::stoi(parts[1]);
                                       d.shadowDy = std::stoi(parts[2]);
                                       d.shadowBlur = std::stof(parts[3]);
                                   } else {
                                       // Reached by unknown keys and also by a stroke or shadow
                                       // with the wrong number of parts, since the part count
                                       // belongs to their conditions.
                                       throw std::runtime_error(where + ": bad attribute " + t[i]);
                                   }
                               }
                               out.push_back(d);
                           });
    return out;
}

// The Info list keeps one record per character, including blank ones, while glyphImages holds only
// characters with ink. The two are matched again through the three-digit code.
BakedFont bakeBitmapFont(const BitmapFontDesc& d, const Palette& palette, FontLibrary& fonts) {
    Font& font = fonts.get(d.fontKey);
    const LineMetrics lm = font.metrics(d.size);
    // Room on each side for the effects. A stroke of 2, a blur of 3 and a shadow shifted by 1,2
    // give 5 + 2 + 1 = 8 pixels. The larger shift is used on all four sides, so the glyph sits at
    // the same inset whatever the shadow's direction.
    const int pad = static_cast<int>(std::ceil(d.strokeWidth + d.shadowBlur)) +
                    std::max(std::abs(d.shadowDx), std::abs(d.shadowDy)) + 1;
    std::map<std::string, Image> glyphImages;
    struct Info {
        int code, w, h, xoffset, yoffset, xadvance;
    };
    std::vector<Info> infos;
    for (int code = 32; code <= 126; ++code) {
        const Glyph& g = font.glyph(static_cast<char32_t>(code), d.size);
        // The box starts at zero size and stays so for a character without ink, such as the space,
        // which still needs its advance.
        Info info{code, 0, 0, 0, 0, g.advance + d.extraAdvance};
        if (g.width > 0 && g.height > 0) {
            Canvas canvas(g.width + 2 * pad, g.height + 2 * pad);
            Mask glyph;
            // The glyph mask starts at pad,pad on the canvas, leaving the margin free for outline
            // and shadow.
            glyph.x = pad;
            glyph.y = pad;
            glyph.w = g.width;
            glyph.h = g.height;
            glyph.a.resize(g.coverage.size());
            for (std::size_t i = 0; i < g.coverage.size(); ++i)
                glyph.a[i] = static_cast<float>(g.coverage[i]) / 255.0f;
            // The outlined shape is the base for the shadow too, so a thick outline also casts a
            // wider shadow. Without a stroke it is simply the glyph.
            const Mask silhouette = d.strokeWidth > 0.0f ? dilate(glyph, d.strokeWidth) : glyph;
            // The painting order matters: shadow, then outline, then fill. The outline is painted
            // as a full silhouette, and the fill on top leaves only its rim visible.
            if (!d.shadowColour.empty()) {
                Mask s = offset(silhouette, d.shadowDx, d.shadowDy);
                // A blur of zero has to be skipped, because blur() works with a box radius of at
                // least 1 and would soften a hard shadow.
                if (d.shadowBlur > 0.0f) s = blur(s, d.shadowBlur);
                canvas.fill(s,
                            Paint{Paint::Kind::Solid, parseColour(d.shadowColour, palette), {}, 0, 0, 1, 1});
            }
            if (d.strokeWidth > 0.0f)
                canvas.fill(silhouette,
                            Paint{Paint::Kind::Solid, parseColour(d.strokeColour, palette), {}, 0, 0, 1, 1});
            // The gradient spans cap height to baseline, the same for every glyph,
            // so that a line of text shades evenly.
            const float baseline = static_cast<float>(pad + g.top);
            // With pad 8, top 20 and cap height 22 the gradient runs from row 6 to row 28. Parts
            // below the baseline keep its end colour, as Paint::at clamps.
            canvas.fill(glyph, parsePaint(d.fill, palette,
                                          Bounds{0, baseline - static_cast<float>(lm.capHeight),
                                                 static_cast<float>(canvas.width()), baseline}));
            Image img{canvas.width(), canvas.height(), canvas.toRgba8()};
            info.w = img.width;
            info.h = img.height;
            // Both offsets take the padding back, so the ink lands where the bare glyph would.
            // With left 1 and pad 8 xoffset is -7; with ascender 26 and top 20 yoffset is -2,
            // measured from the top of the line.
            info.xoffset = g.left - pad;
            info.yoffset = lm.ascender - g.top - pad;
            char key[8];
            // The leading zero makes the map's text order the same as numeric order: 099 comes
            // before 100, whereas 99 would come after it.
            std::snprintf(key, sizeof key, "%03d", code);
            glyphImages[key] = std::move(img);
        }
        infos.push_back(info);
    }
    // Throws when the glyphs do not fit the largest atlas, for instance at a very large font size.
    const Atlas page = packAtlas(glyphImages);
    BakedFont out;
    out.page = page.texture;
    const std::string fntName = baseName(d.path);
    // Replaces the last extension, so scorezq.fnt names the page scorezq.png. A name without a dot
    // just gets .png added.
    out.pageFile = fntName.substr(0, fntName.rfind('.')) + ".png";
    std::ostringstream o;
    // The outline is part of the page's pixels, so the header declares outline=0. The base is the
    // ascender, the same value the yoffsets are measured with.
    o << "info face=\"" << d.fontKey << "\" size=" << d.size << " bold=0 italic=0 charset=\"\" unicode=1"
      << " stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=0\n"
      << "common lineHeight=" << lm.lineHeight << " base=" << lm.ascender << " scaleW=" << page.texture.width
      << " scaleH=" << page.texture.height
      << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n"
      << "page id=0 file=\"" << out.pageFile << "\"\n"
      << "chars count=" << infos.size() << "\n";
    for (const Info& i : infos) {
        char key[8];
        std::snprintf(key, sizeof key, "%03d", i.code);
        // Characters without ink were never packed. They are written with position 0,0 and zero
        // size, but with their advance.
        const auto it = page.frames.find(key);
        const int x = it == page.frames.end() ? 0 : it->second.x,
                  y = it == page.frames.end() ? 0 : it->second.y;
        o << "char id=" << i.code << " x=" << x << " y=" << y << " width=" << i.w << " height=" << i.h
          << " xoffset=" << i.xoffset << " yoffset=" << i.yoffset << " xadvance=" << i.xadvance
          << " page=0 chnl=15\n";
    }
    // Collected in a separate stream because the count has to be written before the lines
    // themselves.
    std::ostringstream kerns;
    int count = 0;
    for (int a = 32; a <= 126; ++a)
        for (int b = 32; b <= 126; ++b) {
            const int k = font.kerning(static_cast<char32_t>(a), static_cast<char32_t>(b), d.size);
            // Only pairs with a real adjustment are listed, out of 95 x 95 = 9025 that are asked
            // for.
            if (k == 0) continue;
            kerns << "kerning first=" << a << " second=" << b << " amount=" << k << "\n";
            ++count;
        }
    o << "kernings count=" << count << "\n" << kerns.str();
    out.fnt = o.str();
    return out;
}

}  // namespace assetgen

#pragma once
// Bakes AngelCode text-format bitmap fonts (.fnt plus one PNG page) from a
// TrueType font, with the fill, outline and shadow baked into the glyphs.
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/description.h"
#include "tools/assetgen/text.h"

namespace assetgen {

struct BitmapFontDesc {
    std::string path;     // e.g. fonts/scorezq.fnt; the page is the same name with .png
    std::string fontKey;  // key in the FontLibrary
    int size = 32;
    std::string fill = "white";  // colour or gradient over the cap height, as in descriptions
    std::string strokeColour;
    float strokeWidth = 0.0f;
    std::string shadowColour;
    int shadowDx = 0, shadowDy = 0;
    float shadowBlur = 0.0f;
    int extraAdvance = 0;  // keeps neighbouring outlines apart
};

// "bitmapfont PATH font=KEY size=N fill=P stroke=C:W shadow=C:DX:DY:BLUR advance=N" lines.
std::vector<BitmapFontDesc> readBitmapFontDescs(const std::string& path);

struct BakedFont {
    std::string fnt;  // the text description
    Image page;
    std::string pageFile;  // file name of the page, relative to the .fnt
};

BakedFont bakeBitmapFont(const BitmapFontDesc& desc, const Palette& palette, FontLibrary& fonts);

}  // namespace assetgen

// zintrel_assetgen: makes every asset of resources/manifest.txt from the
// descriptions next to it. Usage:
//   zintrel_assetgen --sources DIR --out DIR --font KEY=TTF... --license KEY=FILE...
//   zintrel_assetgen --sources DIR --icons DIR [--web-icons DIR]
// Fonts: sans, bold and display (the display font is also shipped as
// fonts/HoboBT.ttf). Licences: display and bitmap, copied next to the fonts.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "tools/assetgen/description.h"
#include "tools/assetgen/generator.h"
#include "tools/assetgen/icon.h"

int main(int argc, char** argv) {
    assetgen::GeneratorOptions opt;
    std::string icons, webIcons;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        const auto eq = value.find('=');
        if (key == "--sources")
            opt.sources = value;
        else if (key == "--out")
            opt.out = value;
        else if (key == "--icons")
            icons = value;
        else if (key == "--web-icons")
            webIcons = value;
        else if (key == "--font" && eq != std::string::npos)
            opt.fonts[value.substr(0, eq)] = value.substr(eq + 1);
        else if (key == "--license" && eq != std::string::npos)
            opt.licenses[value.substr(0, eq)] = value.substr(eq + 1);
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (opt.sources.empty() || (opt.out.empty() && icons.empty() && webIcons.empty())) {
        std::fprintf(
            stderr,
            "usage: zintrel_assetgen --sources DIR --out DIR --font KEY=TTF ... --license KEY=FILE ...\n"
            "       zintrel_assetgen --sources DIR --icons DIR [--web-icons DIR]\n");
        return 2;
    }
    try {
        if (!icons.empty() || !webIcons.empty()) {
            assetgen::Description look;
            assetgen::parseDescriptionFile(
                (std::filesystem::path(opt.sources) / "look" / "palette.txt").string(), look);
            if (!icons.empty()) assetgen::writeIconTheme(icons, "org.zintrel.Zintrel", look.palette);
            if (!webIcons.empty()) assetgen::writeWebIcons(webIcons, look.palette);
        }
        if (!opt.out.empty()) assetgen::generateAll(opt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Packs named images into one texture and writes the plist that tells a reader where each one
 * landed. packAtlas tries ever larger texture sizes through tryPack until the padded boxes fit,
 * then copies the pixels and records each frame's position without its padding. atlasPlist takes
 * that finished Atlas and turns the positions into text. The padding constant ties the two halves
 * of packAtlas together: it enlarges the boxes before packing and is added back to the origin
 * afterwards.
 */
#include "tools/assetgen/atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

// Gap between frames; the first ring repeats the frame's edge so that
// bilinear sampling at a frame's border never picks up a neighbour.
constexpr int kPadding = 2;

// Makes one attempt at a given size. A frame of 30 x 20 asks for a box of 34 x 24. The positions
// in rects are of use only when the result is true.
bool tryPack(const std::vector<std::pair<std::string, const Image*>>& items, int w, int h,
             std::vector<stbrp_rect>& rects) {
    // stb_rect_pack needs at least as many nodes as the target is wide to pack without restricting
    // widths. The context points into this vector, so it must stay alive until packing is done.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    // Wipes the positions left by an earlier attempt at a smaller size.
    rects.assign(items.size(), stbrp_rect{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The id is the index into items, which lets packAtlas find the name and image from a
        // packed box alone.
        rects[i].id = static_cast<int>(i);
        rects[i].w = items[i].second->width + 2 * kPadding;
        rects[i].h = items[i].second->height + 2 * kPadding;
    }
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

// The size grows by doubling width and height in turn: 256 x 256, 512 x 256, 512 x 512, 1024 x 512
// and so on. It throws only after 4096 x 4096 itself has failed.
Atlas packAtlas(const std::map<std::string, Image>& frames) {
    // The list holds pointers into the caller's map, which stays unchanged for the length of this
    // call.
    std::vector<std::pair<std::string, const Image*>> items;
    for (const auto& [name, img] : frames) items.emplace_back(name, &img);
    std::vector<stbrp_rect> rects;
    int w = 256, h = 256;
    while (!tryPack(items, w, h, rects)) {
        if (w >= 4096 && h >= 4096) throw std::runtime_error("atlas frames do not fit 4096 x 4096");
        if (w == h)
            w *= 2;
        else
            h *= 2;
    }
    Atlas atlas;
    atlas.texture.width = w;
    atlas.texture.height = h;
    atlas.texture.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (const stbrp_rect& r : rects) {
        const auto& [name, img] = items[static_cast<std::size_t>(r.id)];
        // The recorded position skips the padding: a box placed at 34,0 gives a frame at 36,2.
        const PackedFrame f{r.x + kPadding, r.y + kPadding, img->width, img->height};
        atlas.frames[name] = f;
        // Running from -1 up to and including the size covers the frame and one ring around it.
        // The second padding pixel stays transparent.
        for (int y = -1; y <= f.height; ++y)
            for (int x = -1; x <= f.width; ++x) {
                // Ring pixels take the nearest edge pixel: in a frame 30 wide, x = -1 reads column
                // 0 and x = 30 reads column 29. Frames must be at least 1 x 1, or the clamp bounds
                // would be reversed.
                const int sx = std::clamp(x, 0, f.width - 1), sy = std::clamp(y, 0, f.height - 1);
                const std::size_t src = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(f.width) +
                                         static_cast<std::size_t>(sx)) *
                                        4;
                const std::size_t dst = (static_cast<std::size_t>(f.y + y) * static_cast<std::size_t>(w) +
                                         static_cast<std::size_t>(f.x + x)) *
                                        4;
                std::copy_n(&img->rgba[src], 4, &atlas.texture.rgba[dst]);
            }
    }
    return atlas;
}

// packAtlas neither trims nor rotates, so the offset is zero, rotated is false, and the source
// size equals the frame size for each entry.
std::string atlasPlist(const Atlas& atlas, const std::string& textureFileName) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const auto& [name, f] : atlas.frames) {
        o << "        <key>" << name << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{" << f.width
          << "," << f.height << "}}</string>\n"
          << "            <key>offset</key>\n            <string>{0,0}</string>\n"
          << "            <key>rotated</key>\n            <false/>\n"
          << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << f.width << ","
          << f.height << "}}</string>\n"
          << "            <key>sourceSize</key>\n            <string>{" << f.width << "," << f.height
          << "}</string>\n"
          << "        </dict>\n";
    }
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>realTextureFileName</key>\n        <string>" << textureFileName << "</string>\n"
      << "        <key>size</key>\n        <string>{" << atlas.texture.width << "," << atlas.texture.height
      << "}</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << textureFileName << "</string>\n"
      << "    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

}  // namespace assetgen

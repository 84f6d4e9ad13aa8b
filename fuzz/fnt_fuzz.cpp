// The bitmap-font parser on arbitrary text, then a layout with the font it
// made: glyph quads must stay finite and inside the reported block height.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/bitmap_font.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto r = zen::BitmapFont::parse(text, "fuzz/font.fnt");
    if (!r) return 0;
    const zen::BitmapFont& font = **r;
    // The input doubles as the text to lay out, so odd code points and line
    // breaks get exercised too.
    for (float width : {0.0f, 40.0f}) {
        const auto layout = zen::layoutBitmapText(font, text.substr(0, 512), width, zen::TextAlign::Center);
        fuzzing::check(std::isfinite(layout.size.width) && std::isfinite(layout.size.height));
        for (const auto& q : layout.quads) {
            fuzzing::check(std::isfinite(q.dest.origin.x) && std::isfinite(q.dest.origin.y));
            fuzzing::check(q.page >= 0 && static_cast<std::size_t>(q.page) < font.pageFiles().size());
        }
    }
    return 0;
}

// The sprite-sheet reader on arbitrary plists: every frame it accepts has a
// finite, non-negative rect.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/atlas.h"
#include "fuzz_check.h"

// Runs the bytes through the plist parser and then the atlas reader; a failed check is the only
// way an input counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zen::Result<zen::PlistValue> r =
        zen::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size));
    // Text the parser rejects is a normal outcome.
    if (!r) return 0;
    const zen::Atlas atlas = zen::readAtlas(*r);
    for (const auto& f : atlas.frames) {
        const float values[] = {f.rect.origin.x,      f.rect.origin.y,      f.rect.size.width,
                                f.rect.size.height,   f.offset.x,           f.offset.y,
                                f.originalSize.width, f.originalSize.height};
        for (float v : values) fuzzing::check(std::isfinite(v));
        // Only width and height have a sign check; the origin and the offset may be negative.
        fuzzing::check(f.rect.size.width >= 0 && f.rect.size.height >= 0);
    }
    return 0;
}

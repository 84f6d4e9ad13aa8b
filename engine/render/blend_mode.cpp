/*
 * Reduces a pair of OpenGL blend factors to one of the engine's modes by testing a few pairs in
 * order, and gives each mode a printable name.
 */
#include "engine/render/blend_mode.h"

namespace zen {
namespace {
constexpr int kZero = 0;
constexpr int kOne = 1;
constexpr int kSrcColor = 0x0300;
constexpr int kOneMinusSrcAlpha = 0x0303;
constexpr int kDstColor = 0x0306;
}  // namespace

BlendMode blendModeFromGl(int source, int destination) {
    // Tested first and on the destination alone, so a destination of 1 ends here whatever the
    // source factor is.
    if (destination == kOne) return BlendMode::Additive;  // 770/1 and 1/1 both brighten
    if (source == kOne && destination == kOneMinusSrcAlpha) return BlendMode::Premultiplied;
    if (source == kOne && destination == kZero) return BlendMode::Opaque;
    // The same product written from either side: the source scaled by the destination, or the
    // destination by the source.
    if ((source == kDstColor && destination == kZero) || (source == kZero && destination == kSrcColor))
        return BlendMode::Multiply;
    return BlendMode::Normal;
}

const char* blendModeName(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal:
            return "normal";
        case BlendMode::Additive:
            return "additive";
        case BlendMode::Multiply:
            return "multiply";
        case BlendMode::Opaque:
            return "opaque";
        case BlendMode::Premultiplied:
            return "premultiplied";
    }
    return "?";
}

}  // namespace zen

#include "engine/render/blend_mode.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(BlendMode, GlFactorPairsFromDescriptionFiles) {
    struct Case {
        int source, destination;
        BlendMode expected;
    };
    const Case cases[] = {
        {0x302, 0x303, BlendMode::Normal},  // the usual straight alpha
        {0x302, 1, BlendMode::Additive},    // glowing particles
        {1, 1, BlendMode::Additive},
        {1, 0x303, BlendMode::Premultiplied},
        {1, 0, BlendMode::Opaque},
        {0x306, 0, BlendMode::Multiply},
        {0, 0x300, BlendMode::Multiply},
        {12345, 678, BlendMode::Normal},  // nonsense falls back to the common case
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendModeFromGl(c.source, c.destination), c.expected) << c.source << "/" << c.destination;
}

}  // namespace
}  // namespace zen

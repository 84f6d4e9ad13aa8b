#pragma once
// Comparison of a rendered frame with a committed reference image.
//
// Set ZINTREL_UPDATE_GOLDEN=1 to write the references instead (after a
// deliberate change in how things are drawn; look at the new images before
// committing them).

#include <string>

#include "engine/render/pixel_buffer.h"

namespace zen {
class Node;
}

namespace zen::testing {

// Largest difference allowed per colour channel. The software rasteriser
// gives the same pixels on every run of one build, but a patch release of
// SDL or FreeType may round a blended or anti-aliased pixel one or two steps
// differently. Every fault worth catching (a quad moved by a pixel, a wrong
// tint, a missing node, a mirrored image) changes pixels by far more than
// that, so a small tolerance keeps the comparison strict where it matters.
inline constexpr int kGoldenTolerance = 3;

// Empty when `frame` matches golden/<name>.png; otherwise what differs. The
// frame and a difference image are then written next to the test's scratch
// files for a look.
std::string compareWithGolden(const std::string& name, const PixelBuffer& frame);

// Draws `root` into an 800 × 480 picture with a fresh software renderer, so
// nothing carries over between renders. Empty (after a test failure) when no
// renderer could be made.
PixelBuffer renderOffscreen(Node& root);

}  // namespace zen::testing

#pragma once
// How a draw command's pixels combine with what is already in the target.
// Colours are straight (not premultiplied) alpha everywhere: the software
// renderer used for deterministic screenshots cannot express custom blend
// equations, so premultiplied alpha would only work on some backends.

#include <cstdint>

namespace zen {

enum class BlendMode : std::uint8_t {
    Normal,    // src·a + dst·(1−a)
    Additive,  // src·a + dst
    Multiply,  // src·dst
    Opaque,    // src replaces dst
    // Colour already multiplied by alpha: src + dst·(1−a). Used where a render
    // target is drawn back; backends without custom blending fall back to
    // Normal, which darkens half-transparent edges a little.
    Premultiplied,
};

// Maps the OpenGL blend factors found in particle and sprite descriptions
// (GL_ONE = 1, GL_SRC_ALPHA = 0x302, GL_ONE_MINUS_SRC_ALPHA = 0x303, …) to the
// nearest mode. Unknown pairs give Normal, the most common intent.
BlendMode blendModeFromGl(int source, int destination);

const char* blendModeName(BlendMode mode);

}  // namespace zen

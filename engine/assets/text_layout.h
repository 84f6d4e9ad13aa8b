#pragma once
// The pieces of text layout that bitmap and TrueType labels share: line
// breaking and alignment. Text is decoded with zen::decodeUtf8, which turns
// broken sequences into U+FFFD, so a broken string still lays out (as missing
// glyphs) instead of failing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/utf8.h"

namespace zen {

enum class TextAlign { Left, Center, Right };

struct LineSpan {
    std::size_t begin = 0;  // code point indices into the decoded text
    std::size_t end = 0;
    float width = 0.0f;
};

// How far the pen moves for `cp`, given the code point before it on the line
// (0 at the start of a line), kerning included.
using AdvanceFn = std::function<float(char32_t previous, char32_t cp)>;

// Splits at '\n' (a trailing '\n' gives a last, empty line) and, when
// maxWidth > 0, wraps at spaces so that no line is wider than maxWidth; the
// space at a wrap is dropped. A word wider than maxWidth is broken between
// characters. Text without characters has no lines.
std::vector<LineSpan> breakLines(const std::u32string& text, float maxWidth, const AdvanceFn& advance);

// x of a line's start inside a box of boxWidth.
float alignedStart(TextAlign align, float boxWidth, float lineWidth);

}  // namespace zen

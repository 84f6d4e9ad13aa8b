/*
 * Cuts decoded text into lines: breakLines splits at newlines and hands each non-empty paragraph
 * to wrapParagraph when a positive width is given. Lines are index ranges into the caller's text,
 * and their widths come from the advance callback, which is told 0 as the previous character at
 * each line start.
 */
#include "engine/assets/text_layout.h"

#include <algorithm>

namespace zen {

namespace {

float measure(const std::u32string& t, std::size_t b, std::size_t e, const AdvanceFn& advance) {
    float w = 0;
    char32_t prev = 0;
    for (std::size_t i = b; i < e; ++i) {
        w += advance(prev, t[i]);
        prev = t[i];
    }
    return w;
}

void wrapParagraph(const std::u32string& t, std::size_t begin, std::size_t end, float maxWidth,
                   const AdvanceFn& advance, std::vector<LineSpan>& lines) {
    std::size_t start = begin;
    while (true) {
        float width = 0;
        char32_t prev = 0;
        // end stands for "no space seen yet", as i never reaches it inside the loop.
        std::size_t lastSpace = end;
        std::size_t i = start;
        for (; i < end; ++i) {
            const float adv = advance(prev, t[i]);
            // Spaces may hang past the edge; a visible character may not,
            // unless it is the first of the line (else nothing would fit).
            if (t[i] != U' ' && i > start && width + adv > maxWidth) break;
            if (t[i] == U' ') lastSpace = i;
            width += adv;
            prev = t[i];
        }
        if (i == end) {
            lines.push_back({start, end, measure(t, start, end, advance)});
            return;
        }
        std::size_t lineEnd = i;
        std::size_t next = i;
        // With advances of 10 and maxWidth 40, "ab cd" stops at 'd' and goes back to the space,
        // giving [0,2) and [3,5); "abcde" has no space and is cut at 'e'.
        if (lastSpace != end && lastSpace > start) {
            lineEnd = lastSpace;
            next = lastSpace + 1;
        }
        while (lineEnd > start && t[lineEnd - 1] == U' ') --lineEnd;
        while (next < end && t[next] == U' ') ++next;
        lines.push_back({start, lineEnd, measure(t, start, lineEnd, advance)});
        if (next >= end) return;
        // The break above needs i > start, so next lies past start and the loop ends.
        start = next;
    }
}

}  // namespace

std::vector<LineSpan> breakLines(const std::u32string& text, float maxWidth, const AdvanceFn& advance) {
    std::vector<LineSpan> lines;
    if (text.empty()) return lines;
    std::size_t begin = 0;
    while (true) {
        // For "a\n" the second search starts at the text's size, finds nothing and yields the
        // empty line [2,2).
        std::size_t end = text.find(U'\n', begin);
        const bool last = end == std::u32string::npos;
        if (last) end = text.size();
        // '\r' of CRLF text takes no room: it is measured like any missing glyph.
        if (maxWidth > 0 && end > begin) {
            wrapParagraph(text, begin, end, maxWidth, advance, lines);
        } else {
            lines.push_back({begin, end, measure(text, begin, end, advance)});
        }
        if (last) break;
        begin = end + 1;
    }
    return lines;
}

float alignedStart(TextAlign align, float boxWidth, float lineWidth) {
    switch (align) {
        case TextAlign::Left:
            return 0.0f;
        case TextAlign::Center:
            // Negative for a line wider than the box: 100 and 120 give -10.
            return (boxWidth - lineWidth) * 0.5f;
        case TextAlign::Right:
            return boxWidth - lineWidth;
    }
    return 0.0f;
}

}  // namespace zen

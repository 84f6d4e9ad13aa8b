#pragma once
// Well-formed UTF-8: the checks every text the engine writes out goes through
// (settings files, JSON messages, traces).

#include <cstddef>
#include <string>
#include <string_view>

namespace zen {

// Length of the well-formed sequence that starts at text[i] (1 to 4), or 0
// when the byte there does not start one (stray continuation bytes, overlong
// forms, surrogates, values past U+10FFFF, sequences cut short).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

bool isValidUtf8(std::string_view text);
// Replaces every byte that does not start a well-formed sequence with U+FFFD.
std::string sanitizeUtf8(std::string_view text);

}  // namespace zen

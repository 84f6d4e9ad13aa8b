#pragma once
// UTF-8 ⇄ UTF-16 for the Java native interface. The interface's own byte form
// is "modified" UTF-8 (supplementary characters as two 3-byte surrogates,
// U+0000 as two bytes), which standard UTF-8 text does not survive; strings
// therefore cross as UTF-16. Malformed input never fails: each maximal
// ill-formed subsequence of UTF-8 and each unpaired surrogate of UTF-16
// becomes U+FFFD, the way the Unicode standard recommends.

#include <string>
#include <string_view>

namespace bridge {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace bridge

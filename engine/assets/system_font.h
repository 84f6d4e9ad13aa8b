#pragma once
// The platform's default font: the TrueType file that text in the "default
// font" (an empty font name) is drawn with, and that every other font falls
// back to for the characters it lacks.
//
// DejaVu Sans covers Latin, Greek and Cyrillic with the punctuation games
// use; it is where Debian, Fedora and Arch put it, or FreeSans where only
// that is installed.

#include <string>

namespace zen {

// The first installed candidate; empty when none is.
std::string findDefaultFontFile();

}  // namespace zen

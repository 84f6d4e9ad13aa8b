#pragma once
// A fault that stops the desktop game before its window opens, told where a
// player started from a menu entry will see it: a message box when there is
// a display, and stderr always.
#include <string>

namespace zen {

void reportStartupError(const std::string& text);

}  // namespace zen

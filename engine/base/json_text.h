#pragma once
// JSON string text on its own, for texts that are put together around it:
// the platform bridge's action messages and the page's call arguments.

#include <string>
#include <string_view>

namespace zen {

// Appends `text` as a quoted JSON string, written by RapidJSON's writer
// (json_write.h): quote, backslash and control characters escaped (\b \f \n
// \r \t short, the rest as \u00xx), bytes that are not valid UTF-8 replaced
// by U+FFFD, everything else as it is. The hex digits of \u00xx are lower
// case, as the platform side has always received them (RapidJSON writes
// upper case).
void appendJsonString(std::string& out, std::string_view text);
// The same without the surrounding quotes.
void appendJsonEscaped(std::string& out, std::string_view text);

}  // namespace zen

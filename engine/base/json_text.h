#pragma once
// JSON string text, for the messages, traces and files the engine and the
// game write by hand.

#include <string>
#include <string_view>

namespace zen {

// Appends `text` as a quoted JSON string: quote, backslash and control
// characters escaped (\b \f \n \r \t short, the rest as \u00XX). Bytes that are
// not valid UTF-8 become U+FFFD, so the result is always valid JSON.
void appendJsonString(std::string& out, std::string_view text);
// The same without the surrounding quotes.
void appendJsonEscaped(std::string& out, std::string_view text);

}  // namespace zen

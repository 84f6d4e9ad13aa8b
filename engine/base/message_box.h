#pragma once
// A modal message box. The desktop backend shows a real one; the headless
// backend records it. The default writes it to the log.

#include <functional>
#include <string_view>

namespace zen {

using MessageBoxHandler = std::function<void(std::string_view title, std::string_view text)>;

void messageBox(std::string_view text, std::string_view title);
// Replaces the handler; returns the previous one. Empty restores the default.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace zen

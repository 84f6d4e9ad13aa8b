/*
 * Picks the desktop flags out of a command line and leaves the other arguments, in order, for the
 * caller. Sizes go through a strict parser that writes its results only on success.
 */
#include "engine/backend/sdl/desktop_options.h"

#include <charconv>

namespace zen {
namespace {

// For "1280x768" the first number must stop exactly at the x and the second at the end of the
// text, so "800x", "800x600x2" and numbers too large for int all fail.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    int w = 0, h = 0;
    const auto a = std::from_chars(begin, begin + x, w);
    const auto b = std::from_chars(begin + x + 1, end, h);
    if (a.ec != std::errc() || a.ptr != begin + x || b.ec != std::errc() || b.ptr != end) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

// On failure args is unchanged, but options keeps flags already read. A repeated --window
// overrides the earlier one.
Result<void> takeDesktopOptions(std::vector<std::string>& args, DesktopOptions& options) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--fullscreen") {
            options.window.fullscreen = true;
        } else if (a == "--mute") {
            options.mute = true;
        } else if (a == "--window" || a.starts_with("--window=")) {
            std::string value;
            if (a == "--window") {
                if (i + 1 >= args.size()) return fail("--window needs a size, e.g. --window 1280x768");
                value = args[++i];
            } else {
                // 9 is the length of "--window=".
                value = a.substr(9);
            }
            if (!parseSize(value, options.window.width, options.window.height))
                return fail("--window takes WIDTHxHEIGHT (1 to 16384 each), not \"" + value + "\"");
        } else {
            rest.push_back(a);
        }
    }
    args = std::move(rest);
    return {};
}

}  // namespace zen

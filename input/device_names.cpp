#include "input/device_names.h"

#include <algorithm>
#include <cctype>

namespace input {
namespace {

std::vector<std::string_view> buildKeys() {
    // clang-format off
    static const char* const fixed[] = {
        "Return", "Escape", "Backspace", "Tab", "Space", "-", "=", "[", "]", "\\", "#", ";", "'", "`", ",", ".",
        "/", "CapsLock", "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp", "Delete", "End",
        "PageDown", "Right", "Left", "Down", "Up", "Numlock", "Keypad /", "Keypad *", "Keypad -", "Keypad +",
        "Keypad Enter", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7",
        "Keypad 8", "Keypad 9", "Keypad 0", "Keypad .", "Menu", "Left Ctrl", "Left Shift", "Left Alt",
        "Left GUI", "Right Ctrl", "Right Shift", "Right Alt", "Right GUI", "F1", "F2", "F3", "F4", "F5", "F6",
        "F7", "F8", "F9", "F10", "F11", "F12"};
    // clang-format on
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const char digits[] = "1234567890";
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < 26; ++i) out.emplace_back(&letters[i], 1);
    for (std::size_t i = 0; i < 10; ++i) out.emplace_back(&digits[i], 1);
    for (const char* k : fixed) out.emplace_back(k);
    return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> find(const std::vector<std::string_view>& names, std::string_view name) {
    for (std::string_view n : names)
        if (sameIgnoringCase(n, name)) return std::string(n);
    return std::nullopt;
}

}  // namespace

const std::vector<std::string_view>& keyNames() {
    static const std::vector<std::string_view> names = buildKeys();
    return names;
}

const std::vector<std::string_view>& padButtonNames() {
    static const std::vector<std::string_view> names = {"a",
                                                        "b",
                                                        "x",
                                                        "y",
                                                        "back",
                                                        "guide",
                                                        "start",
                                                        "leftstick",
                                                        "rightstick",
                                                        "leftshoulder",
                                                        "rightshoulder",
                                                        "dpup",
                                                        "dpdown",
                                                        "dpleft",
                                                        "dpright",
                                                        "misc1",
                                                        "paddle1",
                                                        "paddle2",
                                                        "paddle3",
                                                        "paddle4",
                                                        "touchpad"};
    return names;
}

const std::vector<std::string_view>& padAxisNames() {
    static const std::vector<std::string_view> names = {"leftx",  "lefty",       "rightx",
                                                        "righty", "lefttrigger", "righttrigger"};
    return names;
}

std::optional<std::string> canonicalKeyName(std::string_view name) {
    return find(keyNames(), name);
}
std::optional<std::string> canonicalPadButton(std::string_view name) {
    return find(padButtonNames(), name);
}
std::optional<std::string> canonicalPadAxis(std::string_view name) {
    return find(padAxisNames(), name);
}

}  // namespace input

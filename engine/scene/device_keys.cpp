#include "engine/scene/device_keys.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace zen {
namespace {

// In the order of the enums.
// clang-format off
constexpr std::string_view kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "Return", "Escape", "Backspace", "Tab", "Space", "-", "=", "[", "]", "\\",
    "#", ";", "'", "`", ",", ".", "/",
    "CapsLock", "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp", "Delete", "End", "PageDown",
    "Right", "Left", "Down", "Up",
    "Numlock", "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter",
    "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8",
    "Keypad 9", "Keypad 0", "Keypad .",
    "Menu", "Left Ctrl", "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift", "Right Alt",
    "Right GUI",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

constexpr std::string_view kPadButtonNames[] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2", "paddle3", "paddle4", "touchpad"};

constexpr std::string_view kPadAxisNames[] = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// clang-format on

static_assert(std::size(kKeyNames) == kKeyCount);
static_assert(std::size(kPadButtonNames) == kPadButtonCount);
static_assert(std::size(kPadAxisNames) == kPadAxisCount);

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <typename E, std::size_t N>
std::optional<E> parse(const std::string_view (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (sameIgnoringCase(names[i], name)) return static_cast<E>(i);
    return std::nullopt;
}

template <typename E, std::size_t N>
std::string_view nameOf(const std::string_view (&names)[N], E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view();
}

}  // namespace

std::string_view keyName(Key key) {
    return nameOf(kKeyNames, key);
}
std::string_view padButtonName(PadButton button) {
    return nameOf(kPadButtonNames, button);
}
std::string_view padAxisName(PadAxis axis) {
    return nameOf(kPadAxisNames, axis);
}

std::optional<Key> parseKey(std::string_view name) {
    return parse<Key>(kKeyNames, name);
}
std::optional<PadButton> parsePadButton(std::string_view name) {
    return parse<PadButton>(kPadButtonNames, name);
}
std::optional<PadAxis> parsePadAxis(std::string_view name) {
    return parse<PadAxis>(kPadAxisNames, name);
}

}  // namespace zen

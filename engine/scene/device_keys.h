#pragma once
// The keys and game-controller controls the engine knows, and their names.
//
// Keys are places on the keyboard, named after what sits there on a US
// layout ("F", "Left Shift", "Return"), so a binding stays under the same
// finger on every layout. Pad buttons and axes follow the standard
// controller ("a", "leftshoulder", "lefty"). The names are those of scripts,
// command lines and traces: they never change spelling. Parsing ignores
// case and gives the enum back, whose name is the canonical spelling.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zen {

enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Return, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    Hash, Semicolon, Apostrophe, Grave, Comma, Period, Slash,
    CapsLock, PrintScreen, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,
    Right, Left, Down, Up,
    NumLock, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0, KeypadPeriod,
    Menu, LeftCtrl, LeftShift, LeftAlt, LeftGui, RightCtrl, RightShift, RightAlt, RightGui,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
    // A key the engine has no name for (a media key, F13): it means nothing,
    // but it is still the keyboard in use. Never parsed, never named.
    Other,
};

enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
};

// Sticks run from -1 to 1, up and left negative; triggers from 0 to 1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// The named keys are those before Key::Other.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Other);
inline constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::Touchpad) + 1;
inline constexpr std::size_t kPadAxisCount = static_cast<std::size_t>(PadAxis::RightTrigger) + 1;

// The canonical spelling; empty for Key::Other.
std::string_view keyName(Key key);
std::string_view padButtonName(PadButton button);
std::string_view padAxisName(PadAxis axis);

// By name in any case; nothing for a name the engine does not know.
std::optional<Key> parseKey(std::string_view name);
std::optional<PadButton> parsePadButton(std::string_view name);
std::optional<PadAxis> parsePadAxis(std::string_view name);

}  // namespace zen

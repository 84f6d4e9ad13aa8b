#include "engine/backend/sdl/sdl_device_codes.h"

#include <SDL2/SDL_keyboard.h>

namespace zen {
namespace {

// Runs of scancodes that follow the order of the keys.
struct Run {
    SDL_Scancode first;
    Key key;
    int count;
};

constexpr Run kRuns[] = {
    {SDL_SCANCODE_A, Key::A, 26},
    {SDL_SCANCODE_1, Key::Digit1, 10},
    {SDL_SCANCODE_RETURN, Key::Return, 18},  // … CapsLock
    {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen, 30},  // … the keypad's period
    {SDL_SCANCODE_MENU, Key::Menu, 1},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl, 8},  // … Right GUI
    // The other Return of some keyboards: the same key to the player.
    {SDL_SCANCODE_RETURN2, Key::Return, 1},
};

}  // namespace

std::optional<Key> keyFromScancode(SDL_Scancode scancode) {
    for (const Run& r : kRuns) {
        const int offset = static_cast<int>(scancode) - static_cast<int>(r.first);
        if (offset >= 0 && offset < r.count) return static_cast<Key>(static_cast<int>(r.key) + offset);
    }
    const char* name = SDL_GetScancodeName(scancode);
    if (!name || !*name) return std::nullopt;
    return Key::Other;
}

// The engine's pad controls are in the order of SDL's codes.
std::optional<PadButton> padButtonFromSdl(SDL_GameControllerButton button) {
    if (button < 0 || static_cast<std::size_t>(button) >= kPadButtonCount) return std::nullopt;
    return static_cast<PadButton>(button);
}

std::optional<PadAxis> padAxisFromSdl(SDL_GameControllerAxis axis) {
    if (axis < 0 || static_cast<std::size_t>(axis) >= kPadAxisCount) return std::nullopt;
    return static_cast<PadAxis>(axis);
}

}  // namespace zen

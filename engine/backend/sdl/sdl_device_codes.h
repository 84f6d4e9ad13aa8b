#pragma once
// SDL's device codes as the engine's keys and pad controls. Keys go by
// scancode, the key's place on the keyboard, so a binding works the same on
// every layout; pad buttons and axes by SDL's game-controller codes, whose
// standard layout the engine's follow.

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <optional>

#include "engine/scene/device_keys.h"

namespace zen {

// Key::Other for a key the engine has no name for; nothing for the codes
// SDL itself leaves nameless (they come from no real key).
std::optional<Key> keyFromScancode(SDL_Scancode scancode);
std::optional<PadButton> padButtonFromSdl(SDL_GameControllerButton button);
std::optional<PadAxis> padAxisFromSdl(SDL_GameControllerAxis axis);

}  // namespace zen

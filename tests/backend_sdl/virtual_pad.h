#pragma once
// A game controller that exists only in SDL, so the pad tests need no device.

#include <SDL2/SDL.h>

namespace zen::testing {

// Plugs in a virtual controller with every standard axis and button and
// opens it for setting its state (the game opens its own). Returns the
// device index, -1 when SDL refused.
inline int attachVirtualPad(SDL_Joystick*& opened) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    opened = SDL_JoystickOpen(device);
    return device;
}

}  // namespace zen::testing

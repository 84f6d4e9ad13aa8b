#pragma once
// Game controllers through SDL's GameController API, hot-plugged: every
// controller SDL announces (those present at the start included) is opened,
// and closed when it goes. Their buttons and axes reach the game through
// the event translator; what this adds is that a controller pulled
// out while a button or a stick is held lets go of it, so nothing stays
// pressed.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <map>
#include <vector>

#include "engine/backend/sdl/event_translator.h"

namespace zen {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller support; false (and no controllers) when it
    // cannot, which the game survives.
    bool start();
    // Opens and closes devices, and follows what each one holds. Releases
    // of a removed controller are appended to `out`.
    void handle(const SDL_Event& event, std::vector<DesktopEvent>& out);
    std::size_t count() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::map<int, bool> buttons;  // held ones
        std::map<int, bool> axes;     // off the centre
    };
    void remove(SDL_JoystickID id, std::vector<DesktopEvent>& out);

    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace zen

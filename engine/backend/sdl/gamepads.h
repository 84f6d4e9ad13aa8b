#pragma once
// Game controllers through SDL's GameController API, hot-plugged: every
// controller SDL announces (those present at the start included) is opened,
// and closed when it goes. Their buttons and axes reach the game through
// the event translator; what this adds is that a controller pulled
// out while a button or a stick is held lets go of it, so nothing stays
// pressed.
//
// SDL would update its joysticks, and look for new ones, in every event
// pump; here the loop does it once a frame before it reads events (update):
// every frame while a controller is open, otherwise once a second, which is
// how soon a controller plugged in is found. A menu at rest with no
// controller then does no device work in its frames.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <chrono>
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
    // Brings SDL's controller state up to date when it is due (above); the
    // events that result are read with the others.
    void update(std::chrono::steady_clock::time_point now);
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
    std::chrono::steady_clock::time_point nextSearch_{};
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace zen

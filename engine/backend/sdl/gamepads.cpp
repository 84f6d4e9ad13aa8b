#include "engine/backend/sdl/gamepads.h"

#include <SDL2/SDL.h>

#include "engine/backend/sdl/sdl_device_codes.h"
#include "engine/base/log.h"

namespace zen {

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (!started_) return;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_ResetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
}

bool Gamepads::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log("game controllers unavailable: %s", SDL_GetError());
        return false;
    }
    // Controllers present now are announced by the start itself.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    started_ = true;
    return true;
}

void Gamepads::update(std::chrono::steady_clock::time_point now) {
    if (!started_ || (pads_.empty() && now < nextSearch_)) return;
    SDL_GameControllerUpdate();
    nextSearch_ = now + std::chrono::seconds(1);
}

void Gamepads::remove(SDL_JoystickID id, std::vector<DesktopEvent>& out) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    for (const auto& [button, held] : it->second.buttons) {
        const std::optional<PadButton> b = padButtonFromSdl(static_cast<SDL_GameControllerButton>(button));
        if (!held || !b) continue;
        DesktopEvent e{DesktopEvent::Kind::PadButton};
        e.button = *b;
        e.down = false;
        out.push_back(e);
    }
    for (const auto& [axis, off] : it->second.axes) {
        const std::optional<PadAxis> a = padAxisFromSdl(static_cast<SDL_GameControllerAxis>(axis));
        if (!off || !a) continue;
        DesktopEvent e{DesktopEvent::Kind::PadAxis};
        e.axis = *a;
        e.value = 0;
        out.push_back(e);
    }
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    log("game controller %d removed", static_cast<int>(id));
}

void Gamepads::handle(const SDL_Event& e, std::vector<DesktopEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In an added event `which` is a device index; in the other controller events it is
            // the instance id. pads_ needs the instance id, so it is asked of the opened
            // controller.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                log("cannot open game controller %d: %s", e.cdevice.which, SDL_GetError());
                return;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (pads_.count(id)) {
                SDL_GameControllerClose(c);  // announced twice: keep the first
                return;
            }
            pads_[id].controller = c;
            const char* name = SDL_GameControllerName(c);
            log("game controller %d: %s", static_cast<int>(id), name ? name : "(unnamed)");
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            remove(e.cdevice.which, out);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto it = pads_.find(e.cbutton.which); it != pads_.end())
                it->second.buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
            return;
        case SDL_CONTROLLERAXISMOTION:
            // Any nonzero reading counts as off centre, even a 1 from a stick at rest; remove()
            // then sends one more 0, which is harmless.
            if (auto it = pads_.find(e.caxis.which); it != pads_.end())
                it->second.axes[e.caxis.axis] = e.caxis.value != 0;
            return;
        default:
            return;
    }
}

}  // namespace zen

#pragma once
// Turns SDL events into what the engine understands: touches in design points
// with small stable ids, the back key, background/foreground transitions.
// Pure translation, no SDL calls, so every rule below is testable with
// hand-made events.
//
//  - The left mouse button is one finger. Touch-screen fingers are real
//    multi-touch; the mouse events SDL synthesises from them (which ==
//    SDL_TOUCH_MOUSEID) and the touch events it may synthesise from the mouse
//    are dropped, or every touch would count twice.
//  - Touch ids are the lowest free ones, from 0, like a phone's pointer ids.
//  - Window pixels map to design points by exact fit, x and y independently,
//    y flipped so the origin is at the bottom left; points are held within
//    the design area (a drag may leave the window while the button is held).
//  - Escape, Backspace and the Android back button are the back key; F11
//    toggles fullscreen. Every other key goes on as the engine's key for its
//    place on the keyboard (its scancode, sdl_device_codes.h), down and up,
//    so a key works the same on every layout. Key repeats are ignored.
//  - Game-controller buttons and axes go on as the engine's pad controls,
//    axes scaled to -1…1 (triggers 0…1). Opening and closing the devices is
//    gamepads.h's work.
//  - The application is in the background while its window is minimised
//    or without focus (or the OS says so); each change is reported once, and
//    touches still down are cancelled before going to background. Hidden and
//    shown are not part of it: X11 sends a hide/show pair while mapping a new
//    window, and a minimised window says so itself.

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/device_keys.h"

namespace zen {

struct DesktopEvent {
    enum class Kind : std::uint8_t {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        BackKey,
        ToggleFullscreen,
        EnterBackground,
        EnterForeground,
        Quit,
        Key,
        PadButton,
        PadAxis,
    };
    Kind kind;
    int touchId = -1;
    Point point{};
    bool mouse = false;  // touches: the mouse rather than a touch screen
    Key key{};
    PadButton button{};
    PadAxis axis{};
    bool down = false;  // keys, pad buttons
    float value = 0;    // pad axes
};

class EventTranslator {
public:
    explicit EventTranslator(Size design = {800, 480}) : design_(design) {}

    // The window's size in the units of mouse coordinates (points, not
    // pixels, on high-DPI screens).
    void setWindowSize(int width, int height);
    void translate(const SDL_Event& event, std::vector<DesktopEvent>& out);

    Point windowToDesign(float x, float y) const;
    bool inBackground() const { return background_; }
    std::size_t activeTouches() const { return active_.size(); }

private:
    struct Active {
        bool mouse;
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
        Point last;
    };
    Active* find(bool mouse, SDL_TouchID device, SDL_FingerID finger);
    void begin(bool mouse, SDL_TouchID device, SDL_FingerID finger, Point p, std::vector<DesktopEvent>& out);
    void move(Active* a, Point p, std::vector<DesktopEvent>& out);
    void end(Active* a, Point p, std::vector<DesktopEvent>& out);
    void windowEvent(const SDL_WindowEvent& w, std::vector<DesktopEvent>& out);
    void updateBackground(std::vector<DesktopEvent>& out);
    Point fingerToDesign(float nx, float ny) const;

    Size design_;
    float windowWidth_ = 800, windowHeight_ = 480;
    std::vector<Active> active_;
    bool focused_ = true, minimized_ = false, osBackground_ = false;
    bool background_ = false;
};

}  // namespace zen

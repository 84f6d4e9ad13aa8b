#pragma once
// The browser host: the game on a page's canvas. It fills in the engine's
// host services (Web Audio, the page's message box, the log on the console,
// the end of frame), draws with WebGL and runs the director from the
// browser's frame callback, paced to the director's animation interval.
//
//   WebHostOptions options;
//   options.endOfFrame = [] { ... };       // e.g. persist what was saved
//   startWebHost(app, options);            // returns at once; the page runs on
//
// Input: every finger on the canvas is a touch of its own (its id follows the
// browser's touch identifier), the left mouse button is one finger, Escape
// and Backspace are the back key, other keys and controllers go to the
// device input, and the page being hidden or shown is the application going
// to the background or coming back. Positions are mapped
// from the canvas's CSS pixels to the 800×480 design space, stretched in x
// and y independently like the frame (exact fit).

#include <functional>
#include <string>

#include "engine/base/result.h"
#include "engine/render/renderer.h"

namespace zen {

class Application;
class DeviceInput;

struct WebHostOptions {
    const char* canvas = "#canvas";  // CSS selector of the canvas element
    // The longest dt a frame gets, in seconds: a stalled tab does not make
    // the game jump.
    float maxFrameStep = 0.1f;
    // The host's last step of every frame (HostServices::endOfFrame): by
    // default the settings are saved; a page that persists them further
    // calls saveSettingsAtFrameEnd() from its own hook.
    std::function<void()> endOfFrame;
    // When the page is hidden (after the application went to the background).
    std::function<void()> onHidden;
    // When the game has ended itself (the back key on the menu); the frame
    // loop has stopped.
    std::function<void()> onEnded;
    // Keys (by their desktop names) and game controllers (the browser's
    // standard layout, by the desktop's names) go here; none: keys only
    // give the back key.
    DeviceInput* devices = nullptr;
    // Chooses, before each frame, the dt it runs with from the measured one
    // (a watched replay keeps its recorded durations). Empty: the measured.
    std::function<float(float measured)> frameStep;
    // While it says so, the player's touches, mouse, keys, controllers and
    // back key reach nothing (a watched replay plays alone).
    std::function<bool()> inputHeld;
};

// Makes the WebGL context, installs the services, launches the application
// and starts the frame loop. Fails when WebGL is missing or the application
// refuses to launch. The host lives until the page closes.
Result<void> startWebHost(Application& app, const WebHostOptions& options);

// The back key, as from the keyboard (the page's history-back gesture).
void webHostBackKey();

// The page covers the game with a prompt of its own (turn the phone): while
// covered the game is in the background, as when the page is hidden (no
// frame runs, the music pauses); uncovered, and the page shown, it comes back.
void webHostSetCovered(bool covered);

// The canvas renderer's counters (frames drawn and left out, textures…);
// zero before the host starts.
RendererStats webHostRendererStats();

}  // namespace zen

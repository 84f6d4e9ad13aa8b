#pragma once
// How a run of the game starts, whichever host runs it (the desktop window or
// the headless runner): where its files are and what a tester adds to the
// normal start. The command line fills it in (runner/command_line.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "input/input_mapper.h"

namespace zen {
class Renderer;
}

struct LaunchOptions {
    // The folder of the saved progress. Empty: the desktop uses the default
    // folder and the headless runner keeps the settings in memory only.
    std::string dataDir;
    std::string resourceRoot;  // folder of the game's assets
    // The game's random seed (64-bit wherever it runs); the clock's without it.
    std::optional<std::int64_t> seed;
    std::string startScreen;      // empty: the splash, as always
    bool autoplay = false;        // the bot plays (docs/autoplay.md)
    bool autoplayMisses = false;  // ... and now and then overlooks a target
    std::string autoplayRecord;   // the bot's touches written as a script
    // How the bot plays: touches, or through the key or pad controls.
    enum class BotInput { Touch, Keys, Pad } autoplayInput = BotInput::Touch;
    // With what timing it touches (docs/autoplay.md).
    enum class BotStyle { Steady, Human } autoplayStyle = BotStyle::Steady;
    input::MapperOptions input;  // the key and pad controls (docs/input.md)
    // The game's log on stderr too. Without it stderr holds only what the
    // player must see (failures, notices); the trace holds every line.
    bool verbose = false;
};

// What only the window has.
struct DesktopLaunch {
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    bool mute = false;
    // Who draws the window: left to the game (the GPU, SDL's software
    // renderer where OpenGL runs on the CPU), or the player's pick.
    enum class Drawing { Automatic, Software, Gpu } drawing = Drawing::Automatic;
    // A recorded round to watch (--replay); the player's data is not used.
    std::string replay;
    // Runs after each frame is drawn, before it is shown (tests drive the
    // window from here).
    std::function<void(zen::Renderer&)> afterDraw;
};

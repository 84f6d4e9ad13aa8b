#pragma once
// Starting the game at one screen instead of the splash, for people who
// test and tune a screen: `--screen gameplay`.

#include <string>
#include <string_view>

namespace runner {

// "main", "gameplay", "gameover", "about", "tutorial".
bool isStartScreen(std::string_view name);
// The names above, for messages.
std::string startScreenNames();

// Right after the launch: does for the game state what the splash does (the
// sprite sheet and the stored achievements are loaded, so progress saved
// later includes what was stored before) and asks scene navigation for the
// screen. It replaces the splash at the end of the first frame; the splash
// never gets to run its sequence. Unknown names do nothing.
void startAtScreen(std::string_view name);

}  // namespace runner

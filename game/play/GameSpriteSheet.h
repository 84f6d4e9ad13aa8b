#pragma once
// The game's one sprite sheet. Every screen takes its frames from it; it is
// loaded once, at start-up, before the first screen that needs it is built
// (the splash starts reading it before its first frame and takes it in the
// frame after: its first frame shows a splash image of its own).

inline constexpr const char* kGameSpriteSheet = "texture_zintrel.plist";

// Loads the sheet into the sprite-frame cache; later calls do nothing.
void loadGameSpriteSheet();

// Starts decoding the sheet's image in the background; loadGameSpriteSheet
// then waits for it instead of decoding it itself.
void preloadGameSpriteSheet();

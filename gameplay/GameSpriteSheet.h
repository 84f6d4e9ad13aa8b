#pragma once
// The game's one sprite sheet. Every screen takes its frames from it; it is
// loaded once, at start-up, before the first screen that needs it is built.

inline constexpr const char* kGameSpriteSheet = "texture_zintrel.plist";

// Loads the sheet into the sprite-frame cache; later calls do nothing.
void loadGameSpriteSheet();

#include "game/play/GameSpriteSheet.h"

#include "engine/assets/sprite_frame_cache.h"

void loadGameSpriteSheet() {
    zen::SpriteFrameCache::instance().addSpriteFramesWithFile(kGameSpriteSheet);
}

void preloadGameSpriteSheet() {
    zen::SpriteFrameCache::instance().preloadSpriteFramesFile(kGameSpriteSheet);
}

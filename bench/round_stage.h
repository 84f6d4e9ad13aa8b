#pragma once
// What a benchmark of whole rounds sets up once: the game's assets from the
// desktop build and its sprite sheet, the game, and a scripted platform side
// installed as the bridge's channel.

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/assets/file_utils.h"
#include "game/app/AppDelegate.h"
#include "game/play/GameSpriteSheet.h"
#include "platform/scripted_platform.h"

namespace bench {

struct RoundStage {
    RoundStage() {
        zen::setResourceRoot(ZINTREL_RESOURCES_OUT);
        loadGameSpriteSheet();
    }
    AppDelegate app;
    platform::ScriptedPlatform platform;
    bridge::InProcessChannel channel{platform};
    bridge::ScopedPlatformChannel scoped{&channel};
};

}  // namespace bench

#include "runner/start_screen.h"

#include "game/app/ScreenTable.h"
#include "game/app/Util_SceneController.h"
#include "game/play/GameSpriteSheet.h"
#include "game/state/GlobalVariable.h"

namespace runner {

bool isStartScreen(std::string_view name) {
    return screenWithStartName(name) != nullptr;
}

std::string startScreenNames() {
    std::string out;
    for (const ScreenEntry& s : screenTable()) {
        if (s.startName.empty()) continue;
        if (!out.empty()) out += ", ";
        out += s.startName;
    }
    return out;
}

void startAtScreen(std::string_view name) {
    const ScreenEntry* screen = screenWithStartName(name);
    if (!screen) return;
    loadGameSpriteSheet();
    GlobalVariable::getInstance()->loadAchieved();
    Util_SceneController::getInstance()->show(screen->screen);
}

}  // namespace runner

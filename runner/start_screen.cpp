#include "runner/start_screen.h"

#include "game/app/Util_SceneController.h"
#include "game/play/GameSpriteSheet.h"
#include "game/state/GlobalVariable.h"

namespace runner {
namespace {

struct StartScreen {
    std::string_view name;
    void (*show)(Util_SceneController&);
};

constexpr StartScreen kScreens[] = {
    {"main", [](Util_SceneController& c) { c.showMainScene(); }},
    {"gameplay", [](Util_SceneController& c) { c.showGameplayScene(); }},
    {"gameover",
     [](Util_SceneController& c) { c.showGameoverScene(GlobalVariable::getInstance()->lastScore); }},
    {"about", [](Util_SceneController& c) { c.showAboutScene(); }},
    {"tutorial", [](Util_SceneController& c) { c.showTutorialScene(); }},
};

const StartScreen* find(std::string_view name) {
    for (const StartScreen& s : kScreens)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

bool isStartScreen(std::string_view name) {
    return find(name) != nullptr;
}

std::string startScreenNames() {
    std::string out;
    for (const StartScreen& s : kScreens) {
        if (!out.empty()) out += ", ";
        out += s.name;
    }
    return out;
}

void startAtScreen(std::string_view name) {
    const StartScreen* screen = find(name);
    if (!screen) return;
    loadGameSpriteSheet();
    GlobalVariable::getInstance()->loadAchieved();
    screen->show(*Util_SceneController::getInstance());
}

}  // namespace runner

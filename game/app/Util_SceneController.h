#pragma once
// The one place that switches screens. Keeps the ids of the screens that were
// left, so that the back key can return to the one before; quits when there
// is none. The screens reach it as their Navigation.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/state/Navigation.h"

class Util_SceneController final : public Navigation {
public:
    // The id of no screen (the splash has none).
    static constexpr std::int32_t kNone = -1;

    // Made on first use, and installed as the game's navigation then.
    static Util_SceneController* getInstance();

    // The first screen of a launch: the splash, with nothing to go back to.
    void showSplashScene();

    void show(Screen screen) override;
    void showGameOver(std::int32_t score) override;
    void back() override;
    void clear() override;

    void addStack();

    // Hears of every screen shown, just before it is built (the round's
    // recorder notes the state a round starts from). Empty: none.
    void setShowListener(std::function<void(Screen)> listener) { showListener_ = std::move(listener); }

    std::int32_t currentSceneId = kNone;
    std::vector<std::int32_t> sceneStack;

private:
    Util_SceneController() = default;
    std::function<void(Screen)> showListener_;
};

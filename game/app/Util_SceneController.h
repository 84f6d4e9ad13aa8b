#pragma once
// The one place that switches screens. Keeps the ids of the screens that were
// left, so that the back key can return to the one before; quits when there
// is none.

#include <cstdint>
#include <vector>

class Util_SceneController {
public:
    // Screen ids. 5 and 7 are reserved; the splash has none.
    static constexpr std::int32_t kNone = -1;
    static constexpr std::int32_t kMain = 1;
    static constexpr std::int32_t kGameplay = 2;
    static constexpr std::int32_t kGameOver = 3;
    static constexpr std::int32_t kAbout = 4;
    static constexpr std::int32_t kTutorial = 6;

    static Util_SceneController* getInstance();

    void showSplashScene();
    void showMainScene();
    void showGameplayScene();
    void showGameoverScene(std::int32_t score);
    void showAboutScene();
    void showTutorialScene();

    void addStack();
    void back();
    void clear();

    std::int32_t currentSceneId = kNone;
    std::vector<std::int32_t> sceneStack;

private:
    Util_SceneController() = default;
    // Builds the screen, replaces the running scene with it, records the
    // screen being left and makes id the current one.
    template <class Screen>
    void show(std::int32_t id);
    void showById(std::int32_t id);
};

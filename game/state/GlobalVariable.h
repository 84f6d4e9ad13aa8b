#pragma once
// The game-wide state: best score and goal, the last round's score, the
// Facebook login flag, the fonts, the distraction texts and the achievement
// table. Reads its persisted values from the settings store when it is
// created and writes them back when they change.

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/AchievementTable.h"

class GlobalVariable {
public:
    static GlobalVariable* getInstance();

    // The game uses the one instance; tests build their own from a prepared
    // settings store.
    GlobalVariable();
    GlobalVariable(const GlobalVariable&) = delete;
    GlobalVariable& operator=(const GlobalVariable&) = delete;

    // The goal rule: 500 up to 499, 1000 up to 999, then the next multiple
    // of 5000 strictly above the score. The round applies it to its running
    // score too.
    static std::int32_t goalFor(std::int32_t score);

    void generateGoal();
    // True when score is a new best; then "hscore" is written (not flushed).
    bool setScore(std::int32_t score);
    // Index random(0, n + 1), clamped to n - 1: the last text comes up about
    // twice as often as each other one.
    std::string getRandomString();
    void loadSetting();
    // Writes "islogin" and flushes.
    void saveSetting();

    // The achievement table's operations.
    void loadAchieved();
    // Writes "Achievement" and flushes.
    void saveAchievement();
    int isGetAchievement(int score, bool reached);
    bool isGetNewAchievement();

    // 32 bits, as the stored integers are.
    std::int32_t bestScore = 0;
    std::int32_t goal = 0;
    std::int32_t lastScore = 0;
    bool isLogin = false;
    std::string scoreFont;
    std::string wordFont;
    std::string textFont;
    std::vector<std::string> randomStrings;
    AchievementList achievements;
};

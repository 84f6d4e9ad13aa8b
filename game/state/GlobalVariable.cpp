#include "game/state/GlobalVariable.h"

#include <cstdint>
#include <iterator>

#include "engine/storage/settings_store.h"
#include "game/kit/QEL_Function.h"

namespace {

constexpr const char* kBestScoreKey = "hscore";
constexpr const char* kLoginKey = "islogin";

constexpr const char* kDistractionTexts[] = {
    "don't sleep with eyes open",
    "don't laugh when not funny",
    "go home, you drunk",
    "use legs to walk",
    "don't read this text",
    "i said don't read this",
    "please take a break",
    "kovrik is handsome",
    "look at your back",
    "like us on facebook",
    "follow us on twitter",
    "pray for us",
    "pay your debt",
    "where is your child?",
    "do your homework",
    "you just received an email",
    "1 + 1 = 27",
    "your child is crying",
    "hi, wanna talk with me ?",
    "there are rats in your room",
    "you feel very very sleepy",
    "what is the matrix",
    "No Pain, No Gain, No Brain",
    "Manual breathing mode activated",
    "Error 404 Brain not found",
    "Me, MySelf, and Alien",
    "There's Kovrik behind you",
    "Your thumb getting bigger",
    "Your battery getting low",
    "Finish! you can stop now",
    "Cenaaat...Cenuuttt...",
    "Do not forget to wink",
    "sleepy? You just clik pause button and sleep",
    "you are good, but a lie.",
    "cockroach is very cute",
    "I am better than you",
    "Your head feel scratchy",
    "Hulang huleng",
    "You are left brain",
    "I think you right brain now",
    "You got new achievement. Click me!",
    "Click me to pause",
    "Stop! You just called by someone",
    "Don't play this game if you do not want it",
    "Stop play if you want to know Kovrik",
    "Tired? Bored? Stressed? I don't care",
    "good looking is very important",
    "want to see your grandchild? fix your lifestyle",
    "take a bath first, then go to work",
    "try to lick your elbow",
    "surrender to play this game, it means loser",
};

}  // namespace

GlobalVariable* GlobalVariable::getInstance() {
    static GlobalVariable* instance = new GlobalVariable();
    return instance;
}

GlobalVariable::GlobalVariable() {
    scoreFont = "fonts/scorezq.fnt";
    wordFont = "fonts/wordzq.fnt";
    textFont = "fonts/HoboBT.ttf";
    isLogin = false;
    randomStrings.assign(std::begin(kDistractionTexts), std::end(kDistractionTexts));
    // The stored unlocks are read later, by the splash screen.
    achievements = buildAchievementTable();
    bestScore = zen::settings().getInt(kBestScoreKey, 0);
    generateGoal();
    loadSetting();
}

std::int32_t GlobalVariable::goalFor(std::int32_t score) {
    if (score <= 499) return 500;
    if (score <= 999) return 1000;
    // 64 bits: a best score near the top of int would overflow the step.
    const std::int64_t next = std::int64_t{score} / 5000 * 5000 + 5000;
    return next > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(next);
}

void GlobalVariable::generateGoal() {
    goal = goalFor(bestScore);
}

bool GlobalVariable::setScore(std::int32_t score) {
    if (bestScore >= score) {
        generateGoal();
        return false;
    }
    bestScore = score;
    zen::settings().setInt(kBestScoreKey, score);
    generateGoal();
    return true;
}

std::string GlobalVariable::getRandomString() {
    if (randomStrings.empty()) return {};
    const int n = static_cast<int>(randomStrings.size());
    int index = QEL_Function::random(0, n + 1);
    if (index >= n) index = n - 1;
    if (index < 0) index = 0;
    return randomStrings[static_cast<std::size_t>(index)];
}

void GlobalVariable::loadSetting() {
    isLogin = zen::settings().getBool(kLoginKey, false);
}

void GlobalVariable::saveSetting() {
    zen::settings().setBool(kLoginKey, isLogin);
    zen::settings().flush();
}

void GlobalVariable::loadAchieved() {
    applyAchievedText(achievements, zen::settings().getString(kAchievementKey, ""));
}

void GlobalVariable::saveAchievement() {
    zen::settings().setString(kAchievementKey, achievedText(achievements));
    zen::settings().flush();
}

int GlobalVariable::isGetAchievement(int score, bool reached) {
    return unlockAchievement(achievements, score, reached);
}

bool GlobalVariable::isGetNewAchievement() {
    return hasNewAchievement(achievements);
}

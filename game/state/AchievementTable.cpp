#include "game/state/AchievementTable.h"

#include <build_settings.h>

#include <climits>

#include "game/kit/QEL_Function.h"

namespace {

struct Row {
    const char* title;
    const char* image;
    const char* description;
    int targetScore;
    int unlockKind;
};

constexpr const char* kLevelImage = "Achievements/ach_100000.png";

constexpr Row kRows[kAchievementCount] = {
    {"Lucky Number One", "ach_1.png", "Lucky first number 1", 1, 0},
    {"Agen Bond 007", "ach_7.png", "James Bond 007", 7, 0},
    {"Saras 008", "ach_8.png", "Super Hero Saras 008", 8, 0},
    {"Unlucky Number", "ach_13.png", "Bad luck numbers 13", 13, 0},
    {"Sweet Seventeen", "ach_17.png", "Sweet memories in your live at 17", 17, 0},
    {"Route 66", "ach_66.png", "Long way (Route 66)", 66, 0},
    {"Twins of 9", "ach_99.png", "Twins number of 9 is 99", 99, 0},
    {"Basic Numbers", "ach_123.png", "Very basic number in elementary school 123", 123, 0},
    {"Sableng Code", "ach_212.png", "Super Hero Wiro Sableng 212", 212, 0},
    {"HAHAHA in Thai", "ach_555.png", "You can say 'hahaha' with 555 in thai (pronouns 5 in thai is HA)", 555,
     0},
    {"Lucky Seven", "ach_777.png", "Lucky draw 777", 777, 0},
    {"Holly Number", "ach_786.png", "Holy number 786", 786, 0},
    {"Thousand Neurons", "ach_1000.png", "1000 neurons in your brain active in this game", 1000, 0},
    {"Binary of 13", "ach_1111.png", "Binary of 13 is 1111", 1111, 0},
    {"Mayan Apocalypse", "ach_2012.png", "Apocalypse prediction from Mayan is 2012", 2012, 0},
    {"2048", "ach_2048.png", "Just 2048", 2048, 0},
    {"Double Twins of 9", "ach_9999.png", "is more than twins, is Double twins of 9 so is like 9999", 9999,
     0},
    {"Zintrel Born", "ach_32014.png", "This Game was born in March 2014 (32014)", 32014, 0},
    {"50K Neuron Endurance", "ach_50000.png", "50000 neurons in your brain is active in this game", 50000, 0},
    {"100K Neuron Endurance", "ach_100000.png", "WOW, 100000 neurons in your brain is active in this game",
     100000, 0},
    {"Brain Resistance Level.0", kLevelImage, "Welcome To Zintrel", 10, 1},
    {"Brain Resistance Level.1", kLevelImage, "Get More Than 100 poins", 100, 1},
    {"Brain Resistance Level.2", kLevelImage, "Get More Than 400 poins", 400, 1},
    {"Brain Resistance Level.3", kLevelImage, "Get More Than 1000 poins", 1000, 1},
    {"Brain Resistance Level.4", kLevelImage, "Get More Than 3000 poins", 3000, 1},
    {"Brain Resistance Level.5", kLevelImage, "Get More Than 4000 poins", 4000, 1},
    {"Brain Resistance Level.6", kLevelImage, "Get More Than 5000 poins", 5000, 1},
    {"Brain Resistance Level.7", kLevelImage, "Get More Than 7000 poins", 7000, 1},
    {"Brain Resistance Level.8", kLevelImage, "Get More Than 9000 poins", 9000, 1},
    {"Brain Resistance Level.9", kLevelImage, "Get More Than 11000 poins", 11000, 1},
    {"Brain Resistance Level.10", kLevelImage, "Get More Than 13000 poins", 13000, 1},
    {"Brain Resistance Level.11", kLevelImage, "Get More Than 15000 poins", 15000, 1},
    {"Brain Resistance Level.12", kLevelImage, "Get More Than 20000 poins", 20000, 1},
    {"Brain Resistance Level.13", kLevelImage, "Get More Than 25000 poins", 25000, 1},
    {"Brain Resistance Level.14", kLevelImage, "Get More Than 30000 poins", 30000, 1},
    {"Brain Resistance Level.15", kLevelImage, "Get More Than 35000 poins", 35000, 1},
};

// The stored text is trusted but may be anything: only leading digits
// count, a piece without them is 0, and a number too large for int stays
// at INT_MAX (it can never name a row).
int leadingNumber(const std::string& piece) {
    long long value = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

AchievementList buildAchievementTable() {
    AchievementList table;
    table.reserve(kAchievementCount);
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        table.push_back(zen::make<Entity_Achievement>(row.title, row.image, row.description, row.targetScore,
                                                      false, std::string(zintrel::build::kAchievementIds[i]),
                                                      row.unlockKind));
    }
    return table;
}

int unlockAchievement(AchievementList& table, int score, bool reached) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        Entity_Achievement& a = *table[i];
        if (a.achieved) continue;
        const bool match = reached ? (a.unlockKind == 1 && a.targetScore <= score) : a.targetScore == score;
        if (match) {
            a.achieved = true;
            a.isNew = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string achievedText(const AchievementList& table) {
    std::string text;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i]->achieved) {
            text += QEL_Function::to_string(static_cast<int>(i));
            text += ",";
        }
    }
    return text;
}

void applyAchievedText(AchievementList& table, std::string_view text) {
    const std::vector<std::string> pieces =
        QEL_Function::splitString(text.data(), static_cast<int>(text.size()), ',');
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < table.size() && cursor < pieces.size(); ++i) {
        if (leadingNumber(pieces[cursor]) == static_cast<int>(i)) {
            table[i]->achieved = true;
            ++cursor;
        }
    }
}

bool hasNewAchievement(const AchievementList& table) {
    for (const auto& a : table) {
        if (a->isNew) return true;
    }
    return false;
}

void submitAchievement(const Entity_Achievement& achievement) {
    QEL_Function::submitAchievement(achievement.serviceId);
}

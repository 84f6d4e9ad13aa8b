#include "game/state/AchievementTable.h"

#include <build_settings.h>
#include <gtest/gtest.h>

#include "bridge/bridge_application.h"
#include "bridge/platform_channel.h"
#include "tests/bridge/bridge_test_support.h"

#include <string>
#include <vector>

namespace {

struct Expected {
    const char* title;
    const char* image;
    const char* description;
    int targetScore;
    int unlockKind;
};

// The table as published, row by row.
const Expected kTable[36] = {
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
    {"Brain Resistance Level.0", "Achievements/ach_100000.png", "Welcome To Zintrel", 10, 1},
    {"Brain Resistance Level.1", "Achievements/ach_100000.png", "Get More Than 100 poins", 100, 1},
    {"Brain Resistance Level.2", "Achievements/ach_100000.png", "Get More Than 400 poins", 400, 1},
    {"Brain Resistance Level.3", "Achievements/ach_100000.png", "Get More Than 1000 poins", 1000, 1},
    {"Brain Resistance Level.4", "Achievements/ach_100000.png", "Get More Than 3000 poins", 3000, 1},
    {"Brain Resistance Level.5", "Achievements/ach_100000.png", "Get More Than 4000 poins", 4000, 1},
    {"Brain Resistance Level.6", "Achievements/ach_100000.png", "Get More Than 5000 poins", 5000, 1},
    {"Brain Resistance Level.7", "Achievements/ach_100000.png", "Get More Than 7000 poins", 7000, 1},
    {"Brain Resistance Level.8", "Achievements/ach_100000.png", "Get More Than 9000 poins", 9000, 1},
    {"Brain Resistance Level.9", "Achievements/ach_100000.png", "Get More Than 11000 poins", 11000, 1},
    {"Brain Resistance Level.10", "Achievements/ach_100000.png", "Get More Than 13000 poins", 13000, 1},
    {"Brain Resistance Level.11", "Achievements/ach_100000.png", "Get More Than 15000 poins", 15000, 1},
    {"Brain Resistance Level.12", "Achievements/ach_100000.png", "Get More Than 20000 poins", 20000, 1},
    {"Brain Resistance Level.13", "Achievements/ach_100000.png", "Get More Than 25000 poins", 25000, 1},
    {"Brain Resistance Level.14", "Achievements/ach_100000.png", "Get More Than 30000 poins", 30000, 1},
    {"Brain Resistance Level.15", "Achievements/ach_100000.png", "Get More Than 35000 poins", 35000, 1},
};

std::vector<int> unlocked(const AchievementList& table) {
    std::vector<int> out;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i]->achieved) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace

TEST(AchievementTable, RowsInTheirStoredOrder) {
    const AchievementList table = buildAchievementTable();
    ASSERT_EQ(table.size(), 36u);
    for (std::size_t i = 0; i < 36; ++i) {
        const Entity_Achievement& a = *table[i];
        EXPECT_EQ(a.title, kTable[i].title) << i;
        EXPECT_EQ(a.image, kTable[i].image) << i;
        EXPECT_EQ(a.description, kTable[i].description) << i;
        EXPECT_EQ(a.targetScore, kTable[i].targetScore) << i;
        EXPECT_EQ(a.unlockKind, kTable[i].unlockKind) << i;
        EXPECT_EQ(a.serviceId, zintrel::build::kAchievementIds[i]) << i;
        EXPECT_FALSE(a.achieved) << i;
        EXPECT_FALSE(a.isNew) << i;
    }
}

TEST(AchievementTable, ScoreLevelsUnlockOnePerCall) {
    AchievementList table = buildAchievementTable();
    struct Step {
        int score;
        bool reached;
        int index;
    };
    const Step steps[] = {
        {10, true, 20},     {10, true, -1},                    // one unlock, then nothing
        {450, true, 21},    {450, true, 22}, {450, true, -1},  // two thresholds: one per addition
        {100000, true, 23},                                    // never the special number 19
        {450, false, -1},   {0, false, -1},
    };
    for (const auto& s : steps) EXPECT_EQ(unlockAchievement(table, s.score, s.reached), s.index) << s.score;
    EXPECT_FALSE(table[19]->achieved);
    EXPECT_TRUE(table[23]->isNew);
}

TEST(AchievementTable, ExactNumbersAtGameOverIncludingTheTwoThousands) {
    AchievementList table = buildAchievementTable();
    EXPECT_EQ(unlockAchievement(table, 1000, false), 12);
    EXPECT_EQ(unlockAchievement(table, 1000, false), 23);
    EXPECT_EQ(unlockAchievement(table, 1000, false), -1);
    EXPECT_EQ(unlockAchievement(table, 100000, false), 19);
    EXPECT_EQ(unlockAchievement(table, 777, true), 20);  // specials never match a running score
}

TEST(AchievementTable, StoredTextIsAscendingIndicesEachWithAComma) {
    AchievementList table = buildAchievementTable();
    EXPECT_EQ(achievedText(table), "");
    unlockAchievement(table, 10, true);
    EXPECT_EQ(achievedText(table), "20,");
    unlockAchievement(table, 1, false);
    EXPECT_EQ(achievedText(table), "0,20,");
}

TEST(AchievementTable, LoadingStoredTexts) {
    struct Case {
        const char* stored;
        std::vector<int> unlocked;
    };
    const Case cases[] = {
        {"", {}},
        {"0,3,35,", {0, 3, 35}},
        {"0,3,35", {0, 3, 35}},
        {",,3,,", {3}},
        {"5,2,7,", {5}},  // not ascending: the rest after 2 is lost
        {"3,3,4,", {3}},  // a repeat stops the pass too
        {"1,x,2,", {1}},  // "x" reads as 0, behind the cursor
        {"0,x,", {0}},
        {"x,1,", {0, 1}},    // a leading "x" is 0 and names row 0
        {"2a,36,40,", {2}},  // leading digits; beyond the table ignored
        {"99999999999999,", {}},
    };
    for (const auto& c : cases) {
        AchievementList table = buildAchievementTable();
        applyAchievedText(table, c.stored);
        EXPECT_EQ(unlocked(table), c.unlocked) << '"' << c.stored << '"';
        EXPECT_FALSE(hasNewAchievement(table)) << c.stored;
    }
}

TEST(AchievementTable, SavedTextLoadsBackToTheSameSet) {
    AchievementList table = buildAchievementTable();
    for (int score : {1, 7, 2048, 100000}) unlockAchievement(table, score, false);
    unlockAchievement(table, 35000, true);
    AchievementList loaded = buildAchievementTable();
    applyAchievedText(loaded, achievedText(table));
    EXPECT_EQ(unlocked(loaded), unlocked(table));
    EXPECT_TRUE(hasNewAchievement(table));
}

namespace {

class RecordingChannel : public bridge::PlatformChannel {
public:
    std::optional<bridge::CallValue> call(const bridge::PlatformCall&,
                                          std::span<const bridge::CallArg> args) override {
        sent.push_back(std::get<std::string>(args[0]));
        return std::nullopt;
    }
    std::vector<std::string> sent;
};

}  // namespace

TEST(AchievementTable, AnUnlockIsSubmittedWithItsServiceId) {
    bridge_test::TestApplication app;
    RecordingChannel channel;
    bridge::ScopedPlatformChannel scoped(&channel);
    AchievementList table = buildAchievementTable();
    const int index = unlockAchievement(table, 2048, false);
    submitAchievement(*table[static_cast<std::size_t>(index)]);
    EXPECT_EQ(channel.sent,
              std::vector<std::string>{"{\"action\":\"submit_achievement\",\"acv_id\":\"" +
                                       std::string(zintrel::build::kAchievementIds[15]) + "\"}"});
}

#include "game/state/GlobalVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/settings_store.h"

namespace {

// The distraction texts as published, in list order.
const char* const kTexts[51] = {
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

// Every test starts from an empty memory-only store and hears its writes.
class GlobalVariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        zen::settings().clear();
        zen::settings().setObserver([this](const zen::SettingEvent& e) {
            events.push_back(e.kind == zen::SettingEvent::Kind::Flush ? "flush" : "write " + e.key);
        });
    }
    void TearDown() override {
        zen::settings().setObserver({});
        zen::settings().clear();
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(GlobalVariableTest, FirstStartDefaults) {
    GlobalVariable state;
    EXPECT_EQ(state.bestScore, 0);
    EXPECT_EQ(state.goal, 500);
    EXPECT_FALSE(state.isLogin);
    EXPECT_EQ(state.scoreFont, "fonts/scorezq.fnt");
    EXPECT_EQ(state.wordFont, "fonts/wordzq.fnt");
    EXPECT_EQ(state.textFont, "fonts/HoboBT.ttf");
    EXPECT_EQ(state.randomStrings, std::vector<std::string>(std::begin(kTexts), std::end(kTexts)));
    EXPECT_EQ(state.achievements.size(), 36u);
    EXPECT_TRUE(events.empty());
}

TEST_F(GlobalVariableTest, StoredValuesAreReadButAchievementsWaitForTheSplash) {
    zen::settings().setInt("hscore", 4999);
    zen::settings().setBool("islogin", true);
    zen::settings().setString("Achievement", "0,");
    GlobalVariable state;
    EXPECT_EQ(state.bestScore, 4999);
    EXPECT_EQ(state.goal, 5000);
    EXPECT_TRUE(state.isLogin);
    EXPECT_FALSE(state.achievements[0]->achieved);
    state.loadAchieved();
    EXPECT_TRUE(state.achievements[0]->achieved);
    EXPECT_FALSE(state.isGetNewAchievement());
}

TEST_F(GlobalVariableTest, GoalRule) {
    struct Case {
        int best, goal;
    };
    const Case cases[] = {
        {-5, 500},    {0, 500},     {499, 500},    {500, 1000},    {999, 1000},
        {1000, 5000}, {4999, 5000}, {5000, 10000}, {12345, 15000}, {2147483647, 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(GlobalVariable::goalFor(c.best), c.goal) << c.best;
}

TEST_F(GlobalVariableTest, SetScoreStoresOnlyANewBest) {
    zen::settings().setInt("hscore", 3000);
    GlobalVariable state;
    events.clear();
    EXPECT_FALSE(state.setScore(3000));
    EXPECT_FALSE(state.setScore(10));
    EXPECT_TRUE(events.empty());
    state.goal = 123;  // raised during a round; recomputed even when no best
    EXPECT_FALSE(state.setScore(2));
    EXPECT_EQ(state.goal, 5000);

    EXPECT_TRUE(state.setScore(5000));
    EXPECT_EQ(state.bestScore, 5000);
    EXPECT_EQ(state.goal, 10000);
    EXPECT_EQ(zen::settings().getInt("hscore"), 5000);
    EXPECT_EQ(events, std::vector<std::string>{"write hscore"});  // no flush
}

TEST_F(GlobalVariableTest, SaveSettingWritesTheLoginFlagAndFlushes) {
    GlobalVariable state;
    state.isLogin = true;
    state.saveSetting();
    EXPECT_EQ(events, (std::vector<std::string>{"write islogin", "flush"}));
    EXPECT_TRUE(zen::settings().getBool("islogin"));
}

TEST_F(GlobalVariableTest, SaveAchievementWritesTheTextAndFlushes) {
    GlobalVariable state;
    EXPECT_EQ(state.isGetAchievement(10, true), 20);
    EXPECT_TRUE(state.isGetNewAchievement());
    state.saveAchievement();
    EXPECT_EQ(zen::settings().getString("Achievement"), "20,");
    EXPECT_EQ(events, (std::vector<std::string>{"write Achievement", "flush"}));
}

TEST_F(GlobalVariableTest, RandomStringFavoursTheLastText) {
    GlobalVariable state;
    srand48(2024);
    std::vector<int> counts(51, 0);
    const int draws = 52000;
    for (int i = 0; i < draws; ++i) {
        const std::string text = state.getRandomString();
        for (int k = 0; k < 51; ++k)
            if (text == kTexts[k]) ++counts[static_cast<std::size_t>(k)];
    }
    int total = 0;
    for (int c : counts) total += c;
    EXPECT_EQ(total, draws);
    // Expected 1000 each and 2000 for the last; a wide band keeps it robust.
    for (int k = 0; k < 50; ++k) EXPECT_NEAR(counts[static_cast<std::size_t>(k)], 1000, 200) << k;
    EXPECT_NEAR(counts[50], 2000, 300);
}

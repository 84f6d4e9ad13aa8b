// What the game-over screen builds and stores as the round ends: its
// layout, the best score, the sounds and the messages sent before it shows.

#include <algorithm>

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_system.h"
#include "game/kit/QEL_LinkButtons.h"
#include "game/social/MOR_FacebookLeaderboard.h"
#include "gameover_fixture.h"

namespace gameover_test {
namespace {

using Build = GameOverTest;

const zen::Sprite* spriteWithFrame(const zen::Node* screen, const std::string& frame) {
    for (zen::Node* n : screen->children())
        if (auto* s = dynamic_cast<zen::Sprite*>(n); s && s->spriteFrameName() == frame) return s;
    return nullptr;
}

int highscoreParticles(const zen::Node* screen) {
    return static_cast<int>(
        std::count_if(screen->children().begin(), screen->children().end(),
                      [](zen::Node* n) { return dynamic_cast<zen::ParticleSystem*>(n) != nullptr; }));
}

TEST_F(Build, LaysOutPicturesLabelsAndFiveButtons) {
    Scene_GameOver* s = endRound(338);
    ASSERT_NE(s, nullptr);
    struct Frame {
        const char* name;
        zen::Vec2 at;
    };
    for (const Frame& f : {Frame{"gameover_bg.png", {400, 240}}, Frame{"scoregameover_bg.png", {401, 424.8f}},
                           Frame{"textgameover_bg.png", {401, 338.39f}}}) {
        const zen::Sprite* sprite = spriteWithFrame(s, f.name);
        ASSERT_NE(sprite, nullptr) << f.name;
        EXPECT_EQ(sprite->position(), f.at) << f.name;
        EXPECT_FALSE(sprite->isPlaceholder()) << f.name;
    }
    EXPECT_EQ(s->scoreLabel->getString(), "338");
    EXPECT_EQ(s->scoreLabel->fntFile(), "fonts/scorezq.fnt");
    EXPECT_EQ(s->scoreLabel->position(), zen::Vec2(401, 424.8f));

    const zen::LabelTTF* question = nullptr;
    for (zen::Node* n : s->children())
        if (auto* l = dynamic_cast<zen::LabelTTF*>(n)) question = l;
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), "How resistant is your brain ?");
    EXPECT_EQ(question->fontName(), "fonts/HoboBT.ttf");
    EXPECT_FLOAT_EQ(question->fontSize(), 21.5f);
    EXPECT_EQ(question->position(), zen::Vec2(401, 338.39f));

    struct Button {
        const QEL_ClickSprite* sprite;
        const char* frame;
        zen::Vec2 at;
    };
    for (const Button& b : {Button{s->facebookButton, "button_facebook.png", {401, 258.2f}},
                            Button{s->twitterButton, "button_twitter.png", {401, 154.2f}},
                            Button{s->rateButton, "button_rate.png", {401, 52.59f}},
                            Button{s->tryAgainButton, "button_tryagain.png", {188, 156.81f}},
                            Button{s->noButton, "button_no.png", {614.77f, 156.81f}}}) {
        ASSERT_NE(b.sprite, nullptr) << b.frame;
        EXPECT_EQ(b.sprite->spriteFrameName(), b.frame);
        EXPECT_EQ(b.sprite->position(), b.at) << b.frame;
        EXPECT_EQ(b.sprite->parent(), s) << b.frame;
        EXPECT_EQ(b.sprite->delegate, s) << b.frame;
    }
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_TRUE(s->isBackKeyEnabled());
}

// The stored best starts at 0, so a round ending on 0 is no new best. None
// of the scores is an achievement's number, so nothing else is written.
TEST_F(Build, OnlyAScoreAboveTheBestIsStoredFlushedAndCelebrated) {
    struct Case {
        std::int32_t best, score;
        bool newBest;
    };
    for (const Case c : {Case{100, 338, true}, Case{338, 338, false}, Case{500, 299, false},
                         Case{0, 0, false}, Case{0, 2, true}}) {
        SCOPED_TRACE(testing::Message() << c.best << " then " << c.score);
        GlobalVariable* state = GlobalVariable::getInstance();
        state->bestScore = c.best;
        Scene_GameOver* s = endRound(c.score);
        EXPECT_EQ(s->isNewBest, c.newBest);
        EXPECT_EQ(s->scoreLabel->getString(), std::to_string(c.score));
        EXPECT_EQ(state->bestScore, std::max(c.best, c.score));
        EXPECT_EQ(state->goal, GlobalVariable::goalFor(state->bestScore));
        std::vector<std::string> writes;
        for (const auto& e : settingEvents)
            writes.push_back(e.kind == zen::SettingEvent::Kind::Flush ? "flush" : e.key);
        if (c.newBest) {
            EXPECT_EQ(writes, (std::vector<std::string>{"hscore", "flush"}));
            EXPECT_EQ(zen::settings().getInt("hscore"), c.score);
        } else {
            EXPECT_TRUE(writes.empty()) << testing::PrintToString(writes);
        }
        ASSERT_EQ(highscoreParticles(s), c.newBest ? 1 : 0);
        for (zen::Node* n : s->children()) {
            if (dynamic_cast<zen::ParticleSystem*>(n)) {
                EXPECT_EQ(n->position(), s->scoreLabel->position());
            }
        }
    }
}

TEST_F(Build, LoggedOutAsksOnlyForTheAdvertisement) {
    Scene_GameOver* s = endRound(42);
    EXPECT_EQ(sent(), std::vector<std::string>{
                          R"({"action":"show_chartboost","appid":"A1B2","appsignature":"C3D4"})"});
    for (zen::Node* n : s->children()) EXPECT_EQ(dynamic_cast<MOR_FacebookLeaderboard*>(n), nullptr);
    EXPECT_EQ(effects("sfx/mp3/gameover.mp3"), 1);
}

TEST_F(Build, LoggedInAddsTheFriendsPanelAndSubmitsTheScoreToFacebook) {
    GlobalVariable::getInstance()->isLogin = true;
    Scene_GameOver* s = endRound(42);
    std::vector<zen::Node*> panels;
    for (zen::Node* n : s->children())
        if (dynamic_cast<MOR_FacebookLeaderboard*>(n)) panels.push_back(n);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->localZOrder(), 1000);
    EXPECT_EQ(s->children().back(), panels[0]);  // over every button
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          R"({"action":"show_chartboost","appid":"A1B2","appsignature":"C3D4"})",
                          R"({"action":"fb_submit_score","score":42})"}));
}

}  // namespace
}  // namespace gameover_test

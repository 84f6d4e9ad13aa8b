#include "game/play/Scene_Gameplay.h"

#include <algorithm>

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_system.h"
#include "game/play/SlideLayer.h"
#include "game/play/TapLayer.h"
#include "gameplay_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace gameplay_test {
namespace {

using Op = zen::AudioEvent::Op;

// Frame numbers below count from the round's first frame on screen: after
// startRound(), host.frames(n) ends with frame n of the round.
constexpr int kIntroFrames = 21;      // 0.3 s drop + 0.4 s zoom; the first pair starts in frame 21
constexpr int kFirstMissFrame = 54;   // 21 + the first targets' 1.1 s
constexpr int kExplosionFrames = 15;  // 0.5 s

class Round : public GameplayTest {
protected:
    Scene_Gameplay* startRound() {
        Util_SceneController::getInstance()->show(Screen::Gameplay);
        host.frames(1);
        auto* round =
            dynamic_cast<Scene_Gameplay*>(zen::Director::instance().runningScene()->children().front());
        host.audio().clearEvents();
        return round;
    }
    // Keeps the first pair from running out, so the clocks can be watched.
    Scene_Gameplay* quietRound() {
        Scene_Gameplay* round = startRound();
        host.frames(kIntroFrames);
        round->stopGame();
        return round;
    }
    int count(Op op) {
        const auto& e = host.audio().events();
        return static_cast<int>(
            std::count_if(e.begin(), e.end(), [op](const auto& x) { return x.op == op; }));
    }
    std::vector<zen::Node*> liveColumns(Scene_Gameplay* r) const {
        std::vector<zen::Node*> out;
        for (zen::Node* n : {static_cast<zen::Node*>(r->slideLayer1), static_cast<zen::Node*>(r->tapLayer1),
                             static_cast<zen::Node*>(r->slideLayer2), static_cast<zen::Node*>(r->tapLayer2)})
            if (n->isVisible() && n->isUpdateScheduled()) out.push_back(n);
        return out;
    }
};

TEST_F(Round, IntroDealsASliderLeftAndATapRight) {
    Scene_Gameplay* round = startRound();
    EXPECT_FALSE(round->logoWord2->isVisible());
    EXPECT_EQ(round->logoWord1->position().y, 480 + 200);
    host.frames(kIntroFrames - 1);
    EXPECT_TRUE(liveColumns(round).empty());
    host.frames(1);
    EXPECT_EQ(liveColumns(round), (std::vector<zen::Node*>{round->slideLayer1, round->tapLayer1}));
    EXPECT_EQ(round->slideLayer1->position().x, 0);
    EXPECT_EQ(round->tapLayer1->position().x, 800 - 236);
    EXPECT_EQ(round->logoWord1->position(), zen::Vec2(400, 240 + 90));
    EXPECT_FLOAT_EQ(round->logoWord2->scale(), 1.0f);
    EXPECT_FLOAT_EQ(round->scale(), 1.0f);
    host.frames(3);  // the shock runs while the columns are live
    EXPECT_GT(round->scale(), 1.0f);
    host.frames(3);
    EXPECT_FLOAT_EQ(round->scale(), 1.0f);
}

TEST_F(Round, NeverTouchedLosesOnceWithAZeroOnTheLeaderboard) {
    startRound();
    // Both first targets run out in the same frame; the first to report
    // stops the other before its update.
    host.frames(kFirstMissFrame - 1);
    EXPECT_EQ(count(Op::StopAllEffects), 0);
    host.frames(1);
    EXPECT_EQ(count(Op::StopAllEffects), 1);
    EXPECT_TRUE(bridgeMessages().empty());
    host.frames(kExplosionFrames - 1);
    EXPECT_EQ(screenOnShow(), Screen::Gameplay);
    EXPECT_TRUE(bridgeMessages().empty());
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::GameOver);
    // The game-over screen asks for its advertisement as it is built.
    EXPECT_EQ(bridgeMessages(),
              (std::vector<std::string>{
                  R"({"action":"submit_leaderboard", "leaderboard_id":"FAKE-LEADERBOARD00", "score":0})",
                  R"({"action":"show_chartboost","appid":"","appsignature":""})"}));
    EXPECT_EQ(GlobalVariable::getInstance()->lastScore, 0);
    host.frames(60);
    EXPECT_EQ(screens, (std::vector<std::string>{"Scene_Gameplay", "Scene_GameOver"}));
    EXPECT_EQ(count(Op::StopAllEffects), 1);
    EXPECT_EQ(Util_SceneController::getInstance()->sceneStack, std::vector<std::int32_t>{2});
}

TEST_F(Round, FirstSwapTenSecondsAfterTheRoundIsShown) {
    Scene_Gameplay* round = quietRound();
    host.frames(299 - kIntroFrames);
    EXPECT_EQ(count(Op::PlayMusic), 0);
    EXPECT_FALSE(round->swapParticleLeft->isVisible());
    host.frames(1);  // frame 300: 10 s
    EXPECT_EQ(count(Op::PlayMusic), 1);
    EXPECT_TRUE(round->swapParticleLeft->isVisible());
    EXPECT_TRUE(round->swapParticleRight->isVisible());
    EXPECT_EQ(round->swapParticleLeft->position(), zen::Vec2(118, 240));
    EXPECT_EQ(round->swapParticleRight->position(), zen::Vec2(800 - 118, 240));
    EXPECT_FALSE(round->slideLayer1->isVisible() || round->tapLayer1->isVisible());
    EXPECT_FLOAT_EQ(round->swapTimer, round->levelIntervals[static_cast<std::size_t>(round->level)]);
    host.frames(11);
    EXPECT_TRUE(liveColumns(round).empty());
    host.frames(1);  // 0.4 s later a new pair is live
    EXPECT_EQ(liveColumns(round).size(), 2u);
    EXPECT_FALSE(round->swapParticleLeft->isVisible());
}

TEST_F(Round, EveryDealPutsItsTwoColumnsSideBySide) {
    Scene_Gameplay* round = quietRound();
    std::vector<int> modes(4, 0);
    for (int i = 0; i < 200; ++i) {
        round->stopGame();
        round->swapAnimationFinish();
        const auto live = liveColumns(round);
        ASSERT_EQ(live.size(), 2u);
        EXPECT_NE(live[0]->position().x, live[1]->position().x);
        const bool slides = dynamic_cast<SlideLayer*>(live[0]) && dynamic_cast<SlideLayer*>(live[1]);
        const bool taps = dynamic_cast<TapLayer*>(live[0]) && dynamic_cast<TapLayer*>(live[1]);
        ++modes[slides ? 2 : taps ? 3 : 1];
        for (zen::Node* n : live) n->setVisible(false);
    }
    // 4, 10 and 5 chances in 19.
    EXPECT_GT(modes[1], 20);
    EXPECT_GT(modes[2], 75);
    EXPECT_GT(modes[3], 30);
}

TEST_F(Round, GoalAchievedAtTheNextTextTickRaisesTheGoalForTheRound) {
    GlobalVariable* state = GlobalVariable::getInstance();
    ASSERT_EQ(state->goal, 500);
    Scene_Gameplay* round = quietRound();
    round->gameplayAddScore({100, 100}, 500);
    host.frames(90 - kIntroFrames);
    EXPECT_NE(round->distractionLabel->getString(), "Goal Achieved");
    host.frames(1);  // frame 91: the first 3-second tick
    EXPECT_EQ(round->distractionLabel->getString(), "Goal Achieved");
    EXPECT_FLOAT_EQ(round->distractionLabel->scale(), 2.0f);
    EXPECT_EQ(state->goal, 1000);
    host.frames(9);
    EXPECT_FLOAT_EQ(round->distractionLabel->scale(), 1.0f);
    host.frames(91);
    EXPECT_NE(round->distractionLabel->getString(), "Goal Achieved");
    EXPECT_EQ(state->goal, 1000);
    EXPECT_FALSE(zen::settings().contains("hscore"));
    // The raised goal lives until the goal is next worked out from the best.
    state->generateGoal();
    EXPECT_EQ(state->goal, 500);
}

TEST_F(Round, SixthSparkInOneFlightReusesTheFirst) {
    Scene_Gameplay* round = quietRound();
    for (int i = 0; i < 6; ++i) round->gameplayAddScore({10.0f * static_cast<float>(i), 50}, 1);
    EXPECT_EQ(round->nextScoreParticle, 1u);
    EXPECT_EQ(round->scoreParticles[0]->position(), zen::Vec2(50, 50));
    EXPECT_EQ(round->scoreParticles[1]->position(), zen::Vec2(10, 50));
    for (auto* spark : round->scoreParticles) EXPECT_TRUE(spark->isVisible());
    host.frames(15);
    EXPECT_EQ(round->scoreParticles[4]->position(), round->roundScoreLabel->position());
    for (auto* spark : round->scoreParticles) EXPECT_FALSE(spark->isVisible());
    EXPECT_EQ(count(Op::PlayEffect), 6);  // a zap each
}

TEST_F(Round, AHiddenEffectEmitsNothingUntilItsNextUse) {
    Scene_Gameplay* round = quietRound();
    host.frames(30);
    const std::vector<zen::ParticleSystem*> waiting{round->scoreParticles[0], round->scoreAddedParticle,
                                                    round->swapParticleLeft, round->swapParticleRight};
    for (zen::ParticleSystem* effect : waiting) {
        EXPECT_FALSE(effect->isVisible());
        EXPECT_TRUE(effect->isFinished()) << "no particle was emitted unseen";
    }
    zen::ParticleSystem* spark = round->scoreParticles[0];
    round->gameplayAddScore({100, 100}, 1);
    host.frames(3);
    EXPECT_TRUE(spark->isActive());
    EXPECT_GT(spark->particleCount(), 0u);
    host.frames(12);  // the flight's 0.5 s: the spark is hidden at the label
    EXPECT_FALSE(spark->isVisible());
    EXPECT_FALSE(spark->isActive());
    host.frames(15);  // its last particles live out their lives
    EXPECT_TRUE(spark->isFinished());
    // Sparks 1 … 4 fly, then the first one again, started afresh.
    for (int i = 0; i < Scene_Gameplay::kScoreSparks; ++i) round->gameplayAddScore({100, 100}, 1);
    host.frames(1);
    EXPECT_TRUE(spark->isActive());
    EXPECT_GT(spark->particleCount(), 0u);
}

TEST_F(Round, ShownScoreLagsAndNeverPassesTheScore) {
    Scene_Gameplay* round = quietRound();
    round->gameplayAddScore({100, 100}, 8);
    host.frames(10);
    round->gameplayAddScore({100, 100}, 7);
    host.frames(4);
    EXPECT_EQ(round->roundScoreLabel->getString(), "0");
    host.frames(1);  // the first spark lands after 0.5 s
    EXPECT_TRUE(round->isCounting);
    int shown = 0;
    for (int f = 0; f < 60; ++f) {
        host.frames(1);
        const int now = std::stoi(round->roundScoreLabel->getString());
        EXPECT_LE(now, round->score);
        EXPECT_GE(now, shown);
        EXPECT_EQ(now, round->displayedScore);
        shown = now;
    }
    EXPECT_EQ(round->roundScoreLabel->getString(), "15");
}

TEST_F(Round, ReachingAScoreLevelUnlocksItOnceAndTellsTheService) {
    Scene_Gameplay* round = quietRound();
    round->gameplayAddScore({100, 100}, 6);
    EXPECT_TRUE(bridgeMessages().empty());
    round->gameplayAddScore({100, 100}, 6);
    round->gameplayAddScore({100, 100}, 6);
    EXPECT_EQ(bridgeMessages(),
              std::vector<std::string>{R"({"action":"submit_achievement","acv_id":"FAKE-ACHIEVEMENT20"})"});
    EXPECT_EQ(zen::settings().getString("Achievement"), "20,");
}

TEST_F(Round, BoxClimbsFiveTimesASecondAndStartsAgainAtTheBottom) {
    Scene_Gameplay* round = startRound();
    std::vector<float> ys;
    for (int f = 0; f < 36; ++f) {
        host.frames(1);
        ys.push_back(round->boxSprite->position().y);
    }
    EXPECT_EQ(ys[4], 40);
    EXPECT_EQ(ys[5], 120);  // frame 6
    EXPECT_EQ(ys[10], 120);
    EXPECT_EQ(ys[11], 200);  // frame 12
    EXPECT_EQ(ys[29], 440);  // frame 30
    EXPECT_EQ(ys[35], 40);   // frame 36: 520 is above the screen
}

}  // namespace
}  // namespace gameplay_test

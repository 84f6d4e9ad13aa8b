#include "game/play/TapLayer.h"

#include "engine/nodes/label_bmfont.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/touch.h"
#include "game/kit/QEL_ClickSprite.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

class TapColumn : public GameplayTest {
protected:
    TapLayer* column(float x) {
        if (!owner) owner = ownerScene();
        TapLayer* tap = zen::autoreleased<TapLayer>();
        tap->delegate = owner;
        tap->setPosition(x, 0);
        owner->addChild(tap);
        return tap;
    }
    Owner* owner = nullptr;
};

TEST_F(TapColumn, ScoresByTimeLeftAnywhereInTheColumn) {
    struct Case {
        float timeLeft;
        zen::Vec2 touch;
        long points;
    };
    const Case cases[] = {
        {0.63f, {600, 160}, 6},  // on the target
        {0.63f, {565, 475}, 6},  // top corner of the column
        {0.45f, {799, 2}, 4},    // bottom corner
        {0.09f, {700, 300}, 0},  // too late for points, still a success
        {1.1f, {700, 300}, 11},  // a first target touched at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        TapLayer* tap = column(564);
        tap->startGame(false);
        host.frames(1);
        tap->timeLeft = c.timeLeft;
        host.down(1, c.touch);
        host.frames(1);
        host.up(1, c.touch);
        ASSERT_EQ(owner->scores.size(), 1u);
        EXPECT_EQ(owner->scores[0].points, c.points);
        // The target's centre, in the owner's coordinates.
        EXPECT_EQ(owner->scores[0].point, zen::Vec2(564 + 118, 160));
        EXPECT_FALSE(tap->tapCircle->isVisible());
        owner->scores.clear();
        tap->removeFromParent();
    }
}

TEST_F(TapColumn, IgnoresTouchesOutsideDuringThePauseAndWithThreeFingers) {
    TapLayer* tap = column(564);
    tap->startGame(false);
    host.frames(1);
    // The column's edges are outside: strictly between x and x + 236.
    host.down(1, {564, 200});
    host.down(2, {50, 200});
    host.frames(1);
    host.down(3, {800, 200});
    host.frames(1);
    // The engine hands out one began touch at a time; a set of three, as
    // another engine might give, is ignored.
    const zen::Ref<zen::Touch> three[] = {zen::make<zen::Touch>(4, zen::Vec2{600, 100}),
                                          zen::make<zen::Touch>(5, zen::Vec2{650, 100}),
                                          zen::make<zen::Touch>(6, zen::Vec2{700, 100})};
    tap->onTouchesBegan({three[0].get(), three[1].get(), three[2].get()});
    EXPECT_TRUE(owner->scores.empty());

    host.down(7, {600, 100});
    host.frames(1);
    ASSERT_EQ(owner->scores.size(), 1u);
    host.down(8, {600, 100});  // in the 0.2 s pause
    host.frames(1);
    EXPECT_EQ(owner->scores.size(), 1u);
}

TEST_F(TapColumn, TwoThumbsInOneFrameEachScoreInTheirColumnInTheOrderTheyLanded) {
    TapLayer* left = column(0);
    TapLayer* right = column(564);
    left->startGame(false);
    right->startGame(false);
    host.frames(1);
    host.down(1, {700, 300});
    host.down(2, {100, 300});
    host.frames(1);
    ASSERT_EQ(owner->scores.size(), 2u);
    EXPECT_EQ(owner->scores[0].point.x, 564 + 118);
    EXPECT_EQ(owner->scores[1].point.x, 118);
    EXPECT_TRUE(left->isTapped);
    EXPECT_TRUE(right->isTapped);
}

TEST_F(TapColumn, FromASetOfTwoTheColumnTakesTheTouchInsideIt) {
    TapLayer* left = column(0);
    left->startGame(false);
    host.frames(1);
    const zen::Ref<zen::Touch> outside = zen::make<zen::Touch>(1, zen::Vec2{700, 300});
    const zen::Ref<zen::Touch> inside = zen::make<zen::Touch>(2, zen::Vec2{100, 300});
    left->onTouchesBegan({outside.get(), inside.get()});
    ASSERT_EQ(owner->scores.size(), 1u);
    EXPECT_TRUE(left->isTapped);
}

TEST_F(TapColumn, MissesAfterTheTargetTimeWithTheWarningBefore) {
    TapLayer* tap = column(0);
    tap->startGame(false);
    // Frame 1 is the target's first; the first target after a start has 1.1 s.
    host.frames(1);
    EXPECT_EQ(tap->tapCircle->opacity(), 28);
    host.frames(16);
    EXPECT_FALSE(tap->warningFlash->isVisible());
    host.frames(1);  // frame 18, 0.6 s in: less than 0.5 s left
    EXPECT_TRUE(tap->warningFlash->isVisible());
    host.frames(14);
    EXPECT_TRUE(owner->failures.empty());
    host.frames(1);
    ASSERT_EQ(owner->failures, std::vector<std::uint64_t>{33});
    EXPECT_EQ(tap->tapCircle->opacity(), 255);
    host.frames(10);
    EXPECT_EQ(owner->failures.size(), 1u);
}

TEST_F(TapColumn, NextTargetComesAfterThePauseWithTheShortLimit) {
    TapLayer* tap = column(0);
    tap->startGame(false);
    host.frames(1);
    host.down(1, {100, 100});
    host.frames(1);  // frame 2: the touch, then the pause starts
    host.up(1, {100, 100});
    host.frames(5);
    EXPECT_FALSE(tap->tapCircle->isVisible());
    host.frames(1);  // frame 8: 0.2 s have passed
    EXPECT_TRUE(tap->tapCircle->isVisible());
    EXPECT_FLOAT_EQ(tap->timeLimit, 0.8f);
    host.frames(24);
    ASSERT_EQ(owner->failures, std::vector<std::uint64_t>{32});
}

TEST_F(TapColumn, HintOnlyDuringTheFirstTwoStartsAndNeverInTheTutorial) {
    TapLayer* tap = column(0);
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        tap->startGame(false);
        shown.push_back(tap->hintLabel->isVisible());
        tap->stopGame();
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
    TapLayer* tutorial = column(564);
    tutorial->startGame(true);
    EXPECT_FALSE(tutorial->hintLabel->isVisible());
}

}  // namespace
}  // namespace gameplay_test

#include "game/play/SlideLayer.h"

#include "engine/assets/sprite_frame_cache.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/layer_color.h"
#include "game/kit/QEL_ClickSprite.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

zen::Size frameSize(const char* name) {
    return zen::SpriteFrameCache::instance().spriteFrameByName(name)->originalSize();
}

class SlideColumn : public GameplayTest {
protected:
    SlideLayer* column(float x) {
        if (!owner) owner = ownerScene();
        SlideLayer* slide = zen::autoreleased<SlideLayer>();
        slide->delegate = owner;
        slide->setPosition(x, 0);
        owner->addChild(slide);
        return slide;
    }
    // Started, then a fresh target in the given direction.
    SlideLayer* started(float x, int direction) {
        SlideLayer* slide = column(x);
        slide->startGame(false);
        slide->direction = direction;
        slide->generateTimeAgain();
        host.frames(1);
        return slide;
    }
    zen::Vec2 knob(const SlideLayer* s) const { return s->slider->position() + s->position(); }
    Owner* owner = nullptr;
};

TEST_F(SlideColumn, KnobLimitsFollowTheFrameSizes) {
    SlideLayer* slide = column(0);
    const zen::Size track = frameSize("gameplay_slidearea.png");
    const zen::Size knob = frameSize("gameplay_slider.png");
    EXPECT_FLOAT_EQ(slide->minY, 160 - track.height / 2 + knob.height / 2);
    EXPECT_FLOAT_EQ(slide->maxY, 160 + track.height / 2 - knob.height / 2);
    EXPECT_FLOAT_EQ(slide->slider->position().y, slide->minY);
    EXPECT_EQ(slide->sweepBar->position(), zen::Vec2(118, 0));
    EXPECT_EQ(slide->arrow->position(), zen::Vec2(118, 380));
    EXPECT_FLOAT_EQ(slide->keepOnArea(-1000), slide->minY);
    EXPECT_FLOAT_EQ(slide->keepOnArea(1000), slide->maxY);
}

TEST_F(SlideColumn, SucceedsWithinFiftyPointsOfTheTargetEnd) {
    struct Case {
        int direction;
        float shortBy;
        bool succeeds;
    };
    const Case cases[] = {{-1, 50, true}, {-1, 51, false}, {1, 50, true}, {1, 51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortBy);
        SCOPED_TRACE(c.direction);
        SlideLayer* slide = started(0, c.direction);
        const float goal = c.direction == -1 ? slide->maxY - c.shortBy : slide->minY + c.shortBy;
        host.down(1, knob(slide));
        host.frames(1);
        ASSERT_TRUE(slide->isDragging);
        host.move(1, {120, goal});
        host.frames(1);
        EXPECT_FLOAT_EQ(slide->slider->position().y, goal);
        EXPECT_EQ(slide->isSucceeded, c.succeeds);
        EXPECT_EQ(owner->scores.size(), c.succeeds ? 1u : 0u);
        EXPECT_EQ(slide->arrow->isVisible(), !c.succeeds);
        host.up(1, {120, goal});
        host.frames(1);
        owner->scores.clear();
        slide->removeFromParent();
    }
}

TEST_F(SlideColumn, ScoresByTimeLeftAtTheTargetEnd) {
    SlideLayer* slide = started(564, -1);
    host.down(1, knob(slide));
    host.frames(1);
    slide->timeLeft = 0.45f;
    host.move(1, {680, 470});  // past the end: the knob stays on the track
    host.frames(1);
    ASSERT_EQ(owner->scores.size(), 1u);
    EXPECT_EQ(owner->scores[0].points, 4);
    EXPECT_FLOAT_EQ(slide->slider->position().y, slide->maxY);
    EXPECT_EQ(owner->scores[0].point, zen::Vec2(564 + 118, slide->trackTop()));
    EXPECT_TRUE(slide->successParticle->isVisible());
    host.frames(6);
    EXPECT_FALSE(slide->successParticle->isVisible());
}

TEST_F(SlideColumn, CatchesTheKnobUpToAHundredPointsBesideIt) {
    SlideLayer* right = started(564, -1);
    SlideLayer* left = started(0, -1);
    const zen::Size k = frameSize("gameplay_slider.png");
    const float y = left->minY;
    const float leftEdge = 564 + 118 - k.width / 2;
    const float rightEdge = 118 + k.width / 2;
    EXPECT_TRUE(right->isSLiderPoinContain({leftEdge - 100, y}));
    EXPECT_FALSE(right->isSLiderPoinContain({leftEdge - 101, y}));
    EXPECT_TRUE(left->isSLiderPoinContain({rightEdge + 100, y}));
    EXPECT_FALSE(left->isSLiderPoinContain({rightEdge + 101, y}));
    EXPECT_TRUE(left->isSLiderPoinContain({118, y + k.height / 2}));
    EXPECT_FALSE(left->isSLiderPoinContain({118, y + k.height / 2 + 1}));
    EXPECT_FALSE(left->isSLiderPoinContain({118, y - k.height / 2 - 1}));

    // Beside the knob, outside the column: there is no column test.
    host.down(1, {rightEdge + 90, y});
    host.frames(1);
    EXPECT_TRUE(left->isDragging);
    EXPECT_FALSE(right->isDragging);
}

TEST_F(SlideColumn, HeldFingerMeetsTheReversedTargetAndStraysWithoutLosingIt) {
    SlideLayer* slide = started(0, -1);
    host.down(1, knob(slide));
    host.frames(1);
    host.move(1, {118, 400});
    host.frames(1);
    ASSERT_EQ(owner->scores.size(), 1u);
    host.frames(7);  // the 0.2 s pause
    EXPECT_EQ(slide->direction, 1);
    EXPECT_FLOAT_EQ(slide->slider->position().y, slide->maxY);
    EXPECT_EQ(slide->arrow->scaleY(), -1.0f);
    // Lifted outside the column: the drag stays, and a single finger moves
    // the knob from anywhere.
    host.up(1, {300, 400});
    host.frames(1);
    EXPECT_TRUE(slide->isDragging);
    host.down(2, {500, 300});
    host.frames(1);
    host.move(2, {500, 0});
    host.frames(1);
    EXPECT_EQ(owner->scores.size(), 2u);
    EXPECT_FLOAT_EQ(slide->slider->position().y, slide->minY);
}

TEST_F(SlideColumn, TwoMovingFingersOutsideTheColumnLeaveTheKnob) {
    SlideLayer* slide = started(0, -1);
    host.down(1, knob(slide));
    host.frames(1);
    host.down(2, {600, 100});
    host.frames(1);
    host.move(1, {300, 250});
    host.move(2, {600, 250});
    host.frames(1);
    EXPECT_FLOAT_EQ(slide->slider->position().y, slide->minY);
    // One of the two inside the column: that one moves it.
    host.move(1, {100, 200});
    host.move(2, {600, 300});
    host.frames(1);
    EXPECT_FLOAT_EQ(slide->slider->position().y, 200);
}

TEST_F(SlideColumn, MissesAfterTheTargetTimeWithTheWarningBefore) {
    SlideLayer* slide = column(0);
    slide->startGame(false);
    const bool up = slide->direction == -1;
    host.frames(20);
    EXPECT_FALSE(slide->warningFlash->isVisible());
    host.frames(1);  // frame 21, 0.7 s in: less than 0.4 s left
    EXPECT_TRUE(slide->warningFlash->isVisible());
    host.frames(11);
    EXPECT_TRUE(owner->failures.empty());
    // The bar has swept the column in the drag's direction; the particle ran
    // along the track to the target end.
    EXPECT_NEAR(slide->sweepBar->position().y, up ? 480 : 0, 16);
    EXPECT_NEAR(slide->slideParticle->position().y, up ? slide->trackTop() : slide->trackBottom(), 10);
    host.frames(1);
    EXPECT_EQ(owner->failures, std::vector<std::uint64_t>{33});
}

TEST_F(SlideColumn, FirstDirectionIsUpThreeTimesInFive) {
    SlideLayer* slide = column(0);
    int up = 0;
    constexpr int kStarts = 2000;
    for (int i = 0; i < kStarts; ++i) {
        slide->startGame(false);
        if (slide->direction == -1) {
            ++up;
            EXPECT_FLOAT_EQ(slide->slider->position().y, slide->minY);
        } else {
            EXPECT_FLOAT_EQ(slide->slider->position().y, slide->maxY);
        }
        slide->stopGame();
    }
    EXPECT_NEAR(up / double(kStarts), 0.6, 0.04);
    EXPECT_FALSE(slide->hintLabel->isVisible());
}

}  // namespace
}  // namespace gameplay_test

// Keys, shoulders, triggers and sticks on the real columns, headless and
// frame-exact: what the mapping's thumbs make of each.

#include "input/input_mapper.h"

#include "game/kit/QEL_ClickSprite.h"
#include "game/play/SlideLayer.h"
#include "game/play/TapLayer.h"
#include "tests/game/play/gameplay_fixture.h"

namespace input_test {
namespace {

using gameplay_test::Owner;

class ColumnControls : public gameplay_test::GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        owner = ownerScene();
        host.frames(1);
    }
    template <class Column>
    Column* column(float x) {
        Column* c = zen::autoreleased<Column>();
        c->delegate = owner;
        c->setPosition(x, 0);
        owner->addChild(c);
        return c;
    }
    TapLayer* tap(float x) {
        TapLayer* t = column<TapLayer>(x);
        t->startGame(true);
        return t;
    }
    // A fresh target that asks for the knob to go up (-1) or down (+1).
    SlideLayer* slide(float x, int direction) {
        SlideLayer* s = column<SlideLayer>(x);
        s->startGame(true);
        s->direction = direction;
        s->generateTimeAgain();
        return s;
    }
    // One frame, so that the new columns have been drawn and seen.
    void settle() { host.frames(1); }
    // Runs frames (the mapping's hook included) until the owner hears of a
    // success or a failure; the frames run, or -1.
    int framesUntilReport(int limit) {
        const std::size_t scores = owner->scores.size(), failures = owner->failures.size();
        for (int i = 1; i <= limit; ++i) {
            host.frames(1);
            if (owner->scores.size() > scores || owner->failures.size() > failures) return i;
        }
        return -1;
    }
    Owner* owner = nullptr;
    input::InputMapper mapper{[] {
        input::MapperOptions o;
        o.hints = false;
        return o;
    }()};
};

TEST_F(ColumnControls, AKeyPressTapsTheTargetOfItsSideOnly) {
    mapper.install();
    TapLayer* right = tap(564);
    settle();
    mapper.keyChanged(zen::Key::F, true);  // the left column is empty
    host.frames(1);
    EXPECT_TRUE(owner->scores.empty());
    mapper.keyChanged(zen::Key::F, false);
    mapper.keyChanged(zen::Key::J, true);
    EXPECT_EQ(framesUntilReport(1), 1);  // with the very next frame
    ASSERT_EQ(owner->scores.size(), 1u);
    EXPECT_EQ(owner->scores[0].point, zen::Vec2(564 + 118, 160));
    EXPECT_TRUE(right->isTapped);
    // Held through the next target, the key does not tap again: a thumb
    // that stays down touches nothing new, and the next target runs out.
    EXPECT_GT(framesUntilReport(40), 0);
    EXPECT_EQ(owner->scores.size(), 1u);
    EXPECT_EQ(owner->failures.size(), 1u);
}

TEST_F(ColumnControls, AHeldKeyDragsTheKnobToTheFarEndInAQuarterSecond) {
    mapper.install();
    // The knob's travel is 226 points, 30.13 a frame: six frames of drag
    // bring it within 50 points of the end. The touch lands with the first
    // frame after the press and the first move follows a frame later.
    for (int direction : {-1, 1}) {
        SCOPED_TRACE(direction);
        SlideLayer* s = slide(0, direction);
        settle();
        mapper.keyChanged(zen::Key::D, true);  // an alternate of the left hand
        EXPECT_EQ(framesUntilReport(20), 7);
        ASSERT_TRUE(s->isSucceeded);
        mapper.keyChanged(zen::Key::D, false);
        host.frames(1);
        EXPECT_FALSE(s->isDragging);
        owner->scores.clear();
        s->removeFromParent();
    }
}

TEST_F(ColumnControls, AKeyLetGoMidTrackLeavesTheKnobThereAndTheTargetRunsOut) {
    mapper.install();
    SlideLayer* s = slide(564, -1);
    settle();
    mapper.keyChanged(zen::Key::J, true);
    host.frames(4);
    mapper.keyChanged(zen::Key::J, false);
    host.frames(1);
    const float stoppedAt = s->slider->position().y;
    EXPECT_GT(stoppedAt, s->minY + 50);
    EXPECT_LT(stoppedAt, s->maxY - 50);
    EXPECT_FALSE(s->isDragging);
    EXPECT_GT(framesUntilReport(40), 0);
    EXPECT_TRUE(owner->scores.empty());
    EXPECT_EQ(owner->failures.size(), 1u);
    EXPECT_FLOAT_EQ(s->slider->position().y, stoppedAt);
}

TEST_F(ColumnControls, AKnobCaughtAgainBetweenTheEndsGoesWhereTheArrowShows) {
    mapper.install();
    // Down from the top, let go past the middle on the way, caught again.
    SlideLayer* s = slide(0, 1);
    settle();
    mapper.keyChanged(zen::Key::F, true);
    host.frames(5);
    mapper.keyChanged(zen::Key::F, false);
    host.frames(1);
    ASSERT_LT(s->slider->position().y, (s->minY + s->maxY) / 2);
    ASSERT_FALSE(s->isSucceeded);
    mapper.keyChanged(zen::Key::F, true);
    EXPECT_GT(framesUntilReport(6), 0);
    EXPECT_TRUE(s->isSucceeded);
}

TEST_F(ColumnControls, TwoKeysPressedTogetherServeBothColumnsInTheSameFrame) {
    mapper.install();
    TapLayer* left = tap(0);
    SlideLayer* right = slide(564, -1);
    settle();
    const std::uint64_t pressed = zen::Director::instance().frameCount();
    // Both in the same moment: both thumbs land with the next frame, each a
    // touch of its own, and the slider grabs its knob whichever came first.
    mapper.keyChanged(zen::Key::RightShift, true);
    mapper.keyChanged(zen::Key::LeftShift, true);
    EXPECT_EQ(framesUntilReport(3), 1);
    EXPECT_TRUE(left->isTapped);
    EXPECT_TRUE(right->isDragging);
    EXPECT_EQ(framesUntilReport(20), 6);
    EXPECT_TRUE(right->isSucceeded);
    ASSERT_EQ(owner->scores.size(), 2u);
    EXPECT_EQ(owner->scores[0].frame, pressed + 1);
    EXPECT_EQ(owner->scores[1].frame, pressed + 7);  // six frames of drag after the landing
}

TEST_F(ColumnControls, TheKeysFollowTheColumnsWhenTheySwapSides) {
    mapper.install();
    SlideLayer* s = slide(0, -1);
    TapLayer* t = tap(564);
    settle();
    mapper.keyChanged(zen::Key::J, true);  // right: the tap target
    host.frames(1);
    ASSERT_EQ(owner->scores.size(), 1u);
    mapper.keyChanged(zen::Key::J, false);

    // A held thumb lifts when its column goes, as in a swap.
    mapper.keyChanged(zen::Key::F, true);
    host.frames(2);
    ASSERT_TRUE(s->isDragging);
    s->setVisible(false);
    t->setVisible(false);
    host.frames(2);
    EXPECT_FALSE(s->isDragging);
    mapper.keyChanged(zen::Key::F, false);

    // The pair comes back the other way round.
    s->setPosition(564, 0);
    t->setPosition(0, 0);
    s->setVisible(true);
    t->setVisible(true);
    s->generateTimeAgain();
    t->generateTimeAgain();
    settle();
    owner->scores.clear();
    mapper.keyChanged(zen::Key::F, true);  // left is the tap target now
    host.frames(1);
    ASSERT_EQ(owner->scores.size(), 1u);
    EXPECT_EQ(owner->scores[0].point.x, 118);
    mapper.keyChanged(zen::Key::J, true);
    host.frames(2);
    EXPECT_TRUE(s->isDragging);
}

// The mapping reads the screen once per frame; a key between frames acts on
// the screen as the last frame left it, including a screen it switched to.
TEST_F(ColumnControls, AKeyAfterAScreenChangeActsOnTheNewScreen) {
    mapper.install();
    tap(564);
    settle();
    const zen::Ref<Owner> first(owner);  // outlives its scene
    owner = ownerScene();                // replaces the running scene with the next frame
    tap(0);
    host.frames(1);
    mapper.keyChanged(zen::Key::F, true);  // left: only the new screen has a column there
    mapper.keyChanged(zen::Key::J, true);  // right: only the old one had
    host.frames(1);
    ASSERT_EQ(owner->scores.size(), 1u);
    EXPECT_EQ(owner->scores[0].point.x, 118);
    EXPECT_TRUE(first->scores.empty());
}

TEST_F(ColumnControls, PadShouldersTriggersAndSticksAreThumbsToo) {
    mapper.install();
    SlideLayer* s = slide(0, -1);
    TapLayer* t = tap(564);
    settle();
    // A flick of the left stick up: the knob follows the deflection.
    mapper.padAxisChanged(zen::PadAxis::LeftY, -0.6f);
    host.frames(2);
    ASSERT_TRUE(s->isDragging);
    EXPECT_GT(s->slider->position().y, s->minY);
    EXPECT_FALSE(s->isSucceeded);
    mapper.padAxisChanged(zen::PadAxis::LeftY, -1.0f);
    host.frames(2);  // seen at the frame's end, delivered with the next
    EXPECT_TRUE(s->isSucceeded);
    mapper.padAxisChanged(zen::PadAxis::LeftY, 0.0f);
    host.frames(1);
    EXPECT_FALSE(s->isDragging);

    // The right trigger past half way taps; a shoulder does too.
    mapper.padAxisChanged(zen::PadAxis::RightTrigger, 0.8f);
    host.frames(1);
    EXPECT_TRUE(t->isTapped);
    mapper.padAxisChanged(zen::PadAxis::RightTrigger, 0.0f);
    EXPECT_EQ(owner->scores.size(), 2u);
    host.frames(8);  // the next target
    mapper.padButtonChanged(zen::PadButton::RightShoulder, true);
    host.frames(1);
    EXPECT_EQ(owner->scores.size(), 3u);
    mapper.padButtonChanged(zen::PadButton::RightShoulder, false);
    EXPECT_EQ(mapper.lastSource(), input::InputMapper::Source::Pad);
}

TEST_F(ColumnControls, GoingToTheBackgroundLetsGoOfEverythingHeld) {
    mapper.install();
    SlideLayer* s = slide(0, -1);
    settle();
    mapper.keyChanged(zen::Key::F, true);
    host.frames(2);
    ASSERT_TRUE(s->isDragging);
    // The release of F is lost while away; coming back, F works at once.
    mapper.allReleased();
    host.frames(1);
    EXPECT_FALSE(s->isDragging);
    const float y = s->slider->position().y;
    host.frames(2);
    EXPECT_FLOAT_EQ(s->slider->position().y, y);
    mapper.keyChanged(zen::Key::F, true);
    host.frames(2);
    EXPECT_TRUE(s->isDragging);
}

}  // namespace
}  // namespace input_test

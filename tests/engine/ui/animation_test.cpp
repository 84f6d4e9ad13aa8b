// Named animations of a loaded layout, stepped at the game's 1/30 s: the
// value after frame k is the track's value at k/30 s.

#include "engine/ui/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/layout_reader.h"
#include "ui_fixture.h"

namespace zen::ui {
namespace {

using testing::UiTest;

// The numbers give whole steps at 30 frames a second. In "move", 0.5 s is 15 frames, so position
// gains 150/15 = 10 and 30/15 = 2 a frame and opacity 255/15 = 17. The scale track runs only from
// frame 3 to frame 9. "spin" gains 120/12 = 10 a frame over its 12-frame cycle. Changing a key
// time or value means changing the expected values in the tests below.
const std::string kLayout = R"({
  "format": "zen-ui-layout", "version": 1,
  "root": { "type": "layout", "name": "root", "children": [ { "type": "layout", "name": "box" } ] },
  "animations": [
    { "name": "move", "tracks": [
      { "widget": "box", "property": "position",
        "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.5, "value": [150, 30] } ] },
      { "widget": "box", "property": "opacity",
        "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 255 } ] },
      { "widget": "box", "property": "visible",
        "keys": [ { "time": 0, "value": false }, { "time": 0.2, "value": true }, { "time": 0.4, "value": false } ] },
      { "widget": "root", "property": "scale",
        "keys": [ { "time": 0.1, "value": [1, 1] }, { "time": 0.3, "value": [3, 2] } ] } ] },
    { "name": "spin", "loop": true, "duration": 0.4, "tracks": [
      { "widget": "box", "property": "position",
        "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.4, "value": [120, 0] } ] } ] }
  ]
})";

class AnimationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base SetUp has to come first, because it creates the scene that the loaded root is
        // added to.
        root = loadLayoutFromText(kLayout, "anim.ExportJson");
        // A fatal failure in SetUp also skips the test body, so no test runs with these pointers
        // still null.
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        box = root->findWidget("box");
        move = root->animation("move");
        spin = root->animation("spin");
    }
    Widget* root = nullptr;
    Widget* box = nullptr;
    Animation* move = nullptr;
    Animation* spin = nullptr;
};

TEST_F(AnimationTest, EveryFrameShowsTheTracksAtItsTimeAndTheLastOneCompletes) {
    int completions = 0;
    move->play([&] { ++completions; });
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        host.frames(1);
        const float f = static_cast<float>(k);
        EXPECT_NEAR(box->position().x, 10.0f * f, 1e-3f);
        EXPECT_NEAR(box->position().y, 2.0f * f, 1e-3f);
        // Opacity is compared exactly: 17 * k is a whole number at each of the 15 frames and
        // reaches 255 on the last.
        EXPECT_EQ(box->opacity(), 17 * k);
        // Visibility switches at the keys (0.2 s = frame 6, 0.4 s = frame 12).
        EXPECT_EQ(box->isVisible(), k >= 6 && k < 12);
        // Before its first key a track holds its first value.
        const float sx = k <= 3 ? 1.0f : k >= 9 ? 3.0f : 1.0f + (f - 3.0f) / 3.0f;
        // Frame 6 is halfway between the scale keys: 1 + (6 - 3) / 3 = 2, the middle of 1 and 3.
        EXPECT_NEAR(root->scaleX(), sx, 1e-4f);
        // The completion runs within frame 15 itself, the one that shows the last key, and the
        // animation has stopped playing by the end of that frame.
        EXPECT_EQ(completions, 0 + (k == 15 ? 1 : 0));
        EXPECT_EQ(move->isPlaying(), k < 15);
    }
    host.frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(box->position().x, 150.0f, 1e-3f) << "after the last key the last value holds";
}

TEST_F(AnimationTest, StopLeavesTheWidgetsAndSkipsTheCompletion) {
    bool done = false;
    move->play([&] { done = true; });
    host.frames(5);
    move->stop();
    EXPECT_FALSE(move->isPlaying());
    const Vec2 at = box->position();
    EXPECT_NEAR(at.x, 50.0f, 1e-3f);
    host.frames(20);
    // An exact comparison, since a stopped animation must not write the position again, not even
    // the same value with rounding.
    EXPECT_EQ(box->position(), at);
    EXPECT_FALSE(done);
    move->stop();  // twice: nothing
}

TEST_F(AnimationTest, PlayingAgainRestartsAndDropsTheEarlierCompletion) {
    int first = 0, second = 0;
    move->play([&] { ++first; });
    host.frames(10);
    move->play([&] { ++second; });
    host.frames(1);
    // One frame into the second run the box is at 10; had the first run gone on, it would be at
    // 110.
    EXPECT_NEAR(box->position().x, 10.0f, 1e-3f);
    // Frame 15 of the second run, which completes it. The first run's callback stays uncalled
    // although 25 frames have passed since its play.
    host.frames(14);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AnimationTest, ACompletionMayPlayTheNextAnimation) {
    move->play([&] { spin->play(); });
    host.frames(15);
    EXPECT_TRUE(spin->isPlaying());
    // "spin" starts inside frame 15 and takes its first step in the next one, so three more frames
    // give 3 * 10 = 30.
    host.frames(3);
    EXPECT_NEAR(box->position().x, 30.0f, 1e-3f);
}

TEST_F(AnimationTest, ALoopRepeatsItsDurationAndNeverCompletes) {
    bool done = false;
    spin->play([&] { done = true; });
    // Ten full cycles and half of another, enough for a drift at the wrap to add up and show.
    for (int k = 1; k <= 12 * 10 + 6; ++k) {
        host.frames(1);
        const int inCycle = k % 12;
        if (inCycle == 0) continue;  // the seam: end of one cycle or start of the next
        ASSERT_NEAR(box->position().x, 10.0f * static_cast<float>(inCycle), 1e-2f) << "frame " << k;
    }
    EXPECT_TRUE(spin->isPlaying());
    EXPECT_FALSE(done);
    spin->stop();
    EXPECT_FALSE(spin->isPlaying());
}

TEST_F(AnimationTest, AnimationsPauseWithTheirTreeOffTheScene) {
    move->play();
    host.frames(3);
    // The scene's hold on the tree ends with the removal, so this reference keeps root, box and
    // the animation alive until they are added back.
    Ref<Widget> keep(root);
    root->removeFromParent(false);
    host.frames(5);
    // Five frames off the scene add nothing: the box stays where frame 3 left it and goes on to 40
    // afterwards.
    EXPECT_NEAR(box->position().x, 30.0f, 1e-3f);
    scene->addChild(root);
    host.frames(1);
    EXPECT_NEAR(box->position().x, 40.0f, 1e-3f);
}

TEST_F(AnimationTest, RemovingTheTreeWithCleanupEndsTheRunWithoutItsCompletion) {
    bool done = false;
    move->play([&] { done = true; });
    host.frames(3);
    Ref<Widget> keep(root);
    // Removal without an argument cleans up as well, which ends the run at once, where passing
    // false above only paused it.
    root->removeFromParent();
    EXPECT_FALSE(move->isPlaying());
    move->stop();
    scene->addChild(root);
    // Twenty frames would be enough to finish the 15-frame run, so this shows that returning to
    // the scene does not resume it.
    host.frames(20);
    EXPECT_FALSE(done);
    move->play();
    host.frames(1);
    EXPECT_NEAR(box->position().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace zen::ui

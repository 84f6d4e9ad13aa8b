#pragma once
// The tutorial opened from the main menu on the headless engine, with the
// player's touches: taps in the right column, drags of the knob in the left
// one, presses of the buttons.

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/layer_color.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/play/Scene_Tutorial.h"
#include "game/play/SlideLayer.h"
#include "game/play/TapLayer.h"
#include "tests/game/play/gameplay_fixture.h"

namespace tutorial_test {

// After open(), host.frames(n) ends with frame n of the tutorial on screen.
constexpr int kIntroFrames = 90;        // "Tutorial.png" fades out over 3 s
constexpr int kCaptionFrames = 90;      // a step caption: fade in 1 s, out 2 s
constexpr int kPauseFrames = 7;         // a column's pause after a success
constexpr int kFirstTargetFrames = 33;  // 1.1 s until the first target is missed
constexpr int kPressFrames = 6;         // a button's press animation, 0.2 s
// tapRightColumn and slideKnob run this many frames after the success.
constexpr int kAfterSuccess = kPauseFrames + 1;
// The next target shows in the 7th update after a success (that frame's
// included) and runs out 0.8 s later.
constexpr int kSuccessToMiss = kPauseFrames + 24 - 1;

class TutorialTest : public gameplay_test::GameplayTest {
protected:
    // Main menu, then the tutorial button's call; the tutorial is the running
    // scene when this returns, and the next frame is its first on screen.
    Scene_Tutorial* open() {
        Util_SceneController::getInstance()->show(Screen::Main);
        host.frames(1);
        Util_SceneController::getInstance()->show(Screen::Tutorial);
        host.frames(1);
        tutorial =
            dynamic_cast<Scene_Tutorial*>(zen::Director::instance().runningScene()->children().front());
        return tutorial;
    }
    // Opened and past the intro: step 0 is live.
    Scene_Tutorial* openAtTapStep() {
        open();
        host.frames(kIntroFrames);
        return tutorial;
    }

    // Past the first two steps by scoring straight away: the last step,
    // both columns, is live.
    void openAtLastStep() {
        openAtTapStep();
        for (int step = 0; step < 2; ++step) {
            for (int i = 0; i < 10; ++i) tutorial->gameplayAddScore({}, 0);
            host.frames(kCaptionFrames);
        }
        ASSERT_EQ(tutorial->step, 2);
    }

    static bool live(const zen::Layer* column) { return column->isVisible() && column->isUpdateScheduled(); }

    // A touch anywhere in the right column, then the column's pause.
    void tapRightColumn() {
        host.down(nextFinger, {700, 400});
        host.frames(1);
        host.up(nextFinger++, {700, 400});
        host.frames(kPauseFrames + 1);
    }
    // Drags the knob from the end it rests on to the other end, then waits
    // out the column's pause.
    void slideKnob() {
        SlideLayer* s = tutorial->slideLayer;
        const float from = s->slider->position().y;
        const float to = s->direction < 0 ? s->maxY + 20 : s->minY - 20;
        host.down(nextFinger, {118, from});
        host.frames(1);
        host.move(nextFinger, {118, (from + to) / 2});
        host.frames(1);
        host.move(nextFinger, {118, to});
        host.frames(1);
        host.up(nextFinger++, {118, to});
        host.frames(kPauseFrames + 1);
    }
    // The try-again button, pressed and released, and its press animation.
    void press(QEL_ClickSprite* button) {
        host.tap(button->position());
        host.frames(kPressFrames);
    }

    Scene_Tutorial* tutorial = nullptr;
    int nextFinger = 1;
};

}  // namespace tutorial_test

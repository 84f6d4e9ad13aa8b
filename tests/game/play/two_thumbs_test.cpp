// Two thumbs on the round's first pair (a slider on the left, a tap target
// on the right), with the timing real fingers have on a touch screen: both
// landing in one frame in either order, a flick whose first moves come in
// the frame of its down, several moves a frame. Every touch counts.

#include <algorithm>
#include <string>

#include "engine/nodes/sprite.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/play/Scene_Gameplay.h"
#include "game/play/SlideLayer.h"
#include "game/play/TapLayer.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

constexpr int kIntroFrames = 21;  // the first pair starts in frame 21 of the round

class TwoThumbs : public GameplayTest {
protected:
    Scene_Gameplay* firstPair() {
        Util_SceneController::getInstance()->show(Screen::Gameplay);
        host.frames(1);
        auto* round =
            dynamic_cast<Scene_Gameplay*>(zen::Director::instance().runningScene()->children().front());
        host.frames(kIntroFrames + 2);
        host.audio().clearEvents();
        return round;
    }
    int zaps() {
        const auto& e = host.audio().events();
        return static_cast<int>(std::count_if(e.begin(), e.end(), [](const zen::AudioEvent& x) {
            return x.op == zen::AudioEvent::Op::PlayEffect && x.path.ends_with("zap.mp3");
        }));
    }
};

TEST_F(TwoThumbs, BothLandInOneFrameInEitherOrderAndAFlickMovesInTheFrameOfItsDown) {
    struct Case {
        const char* name;
        bool tapFirst;      // the tap thumb's down comes before the slider's
        bool moveWithDown;  // the flick's first moves arrive with its down
        int movesPerFrame;  // 60 Hz moves against 30 Hz frames give two
    };
    const Case cases[] = {
        {"slider first", false, false, 1},
        {"tap first", true, false, 1},
        {"slider first, flick", false, true, 1},
        {"tap first, flick", true, true, 1},
        {"tap first, flick, two moves a frame", true, true, 2},
        {"slider first, three moves a frame", false, false, 3},
        {"tap first, flick, three moves a frame", true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene_Gameplay* round = firstPair();
        SlideLayer* slide = round->slideLayer1;
        TapLayer* tap = round->tapLayer1;
        ASSERT_TRUE(slide->arrow->isVisible());
        const zen::Vec2 knob = slide->slider->position() + slide->position();
        // Ten points past the end the arrow points at.
        const float endY = slide->direction < 0 ? slide->maxY + 10 : slide->minY - 10;
        const zen::Vec2 tapAt = tap->tapCircle->position() + tap->position();

        constexpr int kMoves = 6;
        int moved = 0;
        const auto moves = [&](int n) {
            for (int i = 0; i < n && moved < kMoves; ++i) {
                ++moved;
                host.move(1, {knob.x, knob.y + (endY - knob.y) * static_cast<float>(moved) / kMoves});
            }
        };
        if (c.tapFirst) host.down(2, tapAt);
        host.down(1, knob);
        if (!c.tapFirst) host.down(2, tapAt);
        if (c.moveWithDown) moves(c.movesPerFrame);
        host.frames(1);
        host.up(2, tapAt);
        while (moved < kMoves) {
            moves(c.movesPerFrame);
            host.frames(1);
        }
        host.up(1, {knob.x, endY});
        host.frames(1);

        // One success in each column.
        EXPECT_EQ(zaps(), 2);
    }
}

TEST_F(TwoThumbs, OneFingerDownMovedAndUpInOneFrameIsAFlickThatScores) {
    Scene_Gameplay* round = firstPair();
    SlideLayer* slide = round->slideLayer1;
    const zen::Vec2 knob = slide->slider->position() + slide->position();
    const float endY = slide->direction < 0 ? slide->maxY + 10 : slide->minY - 10;
    host.down(1, knob);
    host.move(1, {knob.x, (knob.y + endY) / 2});
    host.move(1, {knob.x, endY});
    host.up(1, {knob.x, endY});
    host.frames(1);
    EXPECT_EQ(zaps(), 1);
    EXPECT_TRUE(slide->isSucceeded);
    EXPECT_FALSE(slide->isDragging);
}

}  // namespace
}  // namespace gameplay_test

// SDL events, made by hand, through the translation rules.

#include "engine/backend/sdl/event_translator.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

namespace zen {
namespace {

using Kind = DesktopEvent::Kind;

// Positions are window pixels with y pointing down. The zeroed event has which at 0, an ordinary
// mouse; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Finger positions are fractions of the window from 0 to 1, not pixels. The default device is just
// some id other than SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Only the scancode is filled in, so the translation can't rely on the key symbol, which stays 0.
SDL_Event key(SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}
SDL_Event window(SDL_WindowEventID id, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

class EventTranslatorTest : public ::testing::Test {
protected:
    // The translator lives as long as the test, so window size, held touches and background state
    // carry over from one call to the next; the returned list holds only this call's events.
    std::vector<DesktopEvent> feed(std::initializer_list<SDL_Event> events) {
        std::vector<DesktopEvent> out;
        for (const SDL_Event& e : events) t.translate(e, out);
        return out;
    }
    EventTranslator t;
};

TEST_F(EventTranslatorTest, WindowPixelsStretchToDesignPointsInEachAxis) {
    // A resize yields no event but changes the scale used afterwards. At 1600x480, x is halved and
    // y is only flipped: (800, 120) becomes 800 / 2 = 400 and 480 - 120 = 360.
    EXPECT_TRUE(feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 480)}).empty());
    struct Case {
        int x, y;
        Point expected;
    };
    const Case cases[] = {
        {0, 0, {0, 480}},  // top-left of the window is the top of the design
        {1600, 480, {800, 0}},
        {800, 120, {400, 360}},
        {-50, 900, {0, 0}},  // dragged outside the window: held at the edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.windowToDesign(static_cast<float>(c.x), static_cast<float>(c.y)), c.expected);
}

TEST_F(EventTranslatorTest, LeftMouseButtonIsFingerZero) {
    // No size was fed, so the translator starts at 800x480 and x passes unchanged. Hovering, a
    // move to the same place and the right button yield nothing, which leaves three events out of
    // six.
    const auto out = feed({mouseMotion(10, 10),  // hovering is no touch
                           mouseButton(SDL_MOUSEBUTTONDOWN, 400, 240), mouseMotion(400, 240),  // no change
                           mouseMotion(500, 240), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
                           mouseButton(SDL_MOUSEBUTTONUP, 500, 0)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::TouchBegan);
    EXPECT_EQ(out[0].touchId, 0);
    EXPECT_EQ(out[0].point, (Point{400, 240}));
    EXPECT_EQ(out[1].kind, Kind::TouchMoved);
    EXPECT_EQ(out[1].point, (Point{500, 240}));
    EXPECT_EQ(out[2].kind, Kind::TouchEnded);
    // The release carries its own position, (500, 0) flipped to y 480, without a separate move
    // event before it.
    EXPECT_EQ(out[2].point, (Point{500, 480}));
    EXPECT_EQ(t.activeTouches(), 0u);
}

TEST_F(EventTranslatorTest, FingersAreMultiTouchAndTheirMouseEchoesAreDropped) {
    const auto out = feed({
        finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f),
        mouseButton(SDL_MOUSEBUTTONDOWN, 200, 240, SDL_TOUCH_MOUSEID),  // SDL's echo of the finger
        finger(SDL_FINGERDOWN, 200, 0.75f, 0.0f), finger(SDL_FINGERMOTION, 100, 0.5f, 0.5f),
        finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),  // a touch made up from the mouse
        finger(SDL_FINGERUP, 100, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 200, 240, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERDOWN, 400, 0.1f, 1.0f),  // reuses the freed id 0
    });
    // Eight events go in and three are dropped: both mouse echoes and the finger made from the
    // mouse. Had they passed, one press would count as two touches.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].touchId, 0);
    // 0.25 of 800 is 200, and 0.5 of 480 is 240, which the flip leaves at 240.
    EXPECT_EQ(out[0].point, (Point{200, 240}));
    // SDL's finger ids are mapped to small ones in order of arrival: 100 becomes 0 and 200 becomes
    // 1.
    EXPECT_EQ(out[1].touchId, 1);
    EXPECT_EQ(out[1].point, (Point{600, 480}));
    EXPECT_EQ(out[2].kind, Kind::TouchMoved);
    EXPECT_EQ(out[2].touchId, 0);
    EXPECT_EQ(out[3].kind, Kind::TouchEnded);
    EXPECT_EQ(out[3].touchId, 0);
    EXPECT_EQ(out[4].kind, Kind::TouchBegan);
    // Finger 400 takes id 0 while finger 200 still holds 1, so an id identifies a finger only
    // until its touch ends.
    EXPECT_EQ(out[4].touchId, 0);
    EXPECT_EQ(out[4].point, (Point{80, 0}));
    EXPECT_EQ(t.activeTouches(), 2u);
}

TEST_F(EventTranslatorTest, BackKeysFullscreenAndQuit) {
    const auto out = feed({key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_ESCAPE, 1), key(SDL_SCANCODE_BACKSPACE),
                           key(SDL_SCANCODE_AC_BACK), key(SDL_SCANCODE_A), key(SDL_SCANCODE_F11),
                           SDL_Event{.type = SDL_QUIT}});
    std::vector<Kind> kinds;
    for (const auto& e : out) kinds.push_back(e.kind);
    // Seven events give six kinds, because the repeated Escape is dropped: holding the key must
    // not go back several times. A has no special role and goes on as a plain key.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BackKey, Kind::BackKey, Kind::BackKey, Kind::Key,
                                        Kind::ToggleFullscreen, Kind::Quit}));
}

TEST_F(EventTranslatorTest, KeysAndPadControlsGoOnAsTheEnginesOwn) {
    SDL_Event up = key(SDL_SCANCODE_LSHIFT);
    up.type = SDL_KEYUP;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
    axis.caxis.value = -32768;
    SDL_Event trigger = axis;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    trigger.caxis.value = 16384;
    // The key's place, not its letter: the same on every layout.
    // A key the engine has no name for still goes on; one SDL has no name
    // for (no real key sends it) does not.
    const auto out = feed({key(SDL_SCANCODE_F), key(SDL_SCANCODE_F, 1), up, button, axis, trigger,
                           key(SDL_SCANCODE_F13), key(SDL_SCANCODE_NONUSBACKSLASH)});
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].kind, Kind::Key);
    EXPECT_EQ(out[0].key, Key::F);
    EXPECT_TRUE(out[0].down);
    EXPECT_EQ(out[1].key, Key::LeftShift);
    EXPECT_FALSE(out[1].down);
    EXPECT_EQ(out[2].kind, Kind::PadButton);
    EXPECT_EQ(out[2].button, PadButton::LeftShoulder);
    EXPECT_TRUE(out[2].down);
    EXPECT_EQ(out[3].kind, Kind::PadAxis);
    EXPECT_EQ(out[3].axis, PadAxis::RightY);
    EXPECT_FLOAT_EQ(out[3].value, -1.0f);
    EXPECT_EQ(out[4].axis, PadAxis::LeftTrigger);
    EXPECT_NEAR(out[4].value, 0.5f, 0.001f);
    EXPECT_EQ(out[5].key, Key::Other);
}

TEST_F(EventTranslatorTest, BackgroundAndForegroundOncePerTransition) {
    // Minimising sends focus-lost and minimised; restoring sends restored and
    // focus-gained: one transition each way. Touches still down are cancelled.
    const auto out =
        feed({window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN),  // X11 maps windows so
              mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), window(SDL_WINDOWEVENT_FOCUS_LOST),
              window(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
              window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED),
              window(SDL_WINDOWEVENT_FOCUS_GAINED), SDL_Event{.type = SDL_APP_WILLENTERBACKGROUND},
              window(SDL_WINDOWEVENT_FOCUS_LOST), SDL_Event{.type = SDL_APP_DIDENTERFOREGROUND},
              window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    std::vector<Kind> kinds;
    for (const auto& e : out) kinds.push_back(e.kind);
    // The cancel comes before the background event, so the game sees the touch end while it is
    // still active. The press made while minimised yields nothing. The app's own background event
    // followed by a lost focus counts as one transition, and so does the return.
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::TouchBegan, Kind::TouchCancelled, Kind::EnterBackground,
                                 Kind::EnterForeground, Kind::EnterBackground, Kind::EnterForeground}));
    EXPECT_FALSE(t.inBackground());
    // Neither the cancelled touch nor the ignored press is left holding an id.
    EXPECT_EQ(t.activeTouches(), 0u);
}

}  // namespace
}  // namespace zen

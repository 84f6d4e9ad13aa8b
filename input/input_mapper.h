#pragma once
// Keys and game controllers as two thumbs, and menus without a mouse. One
// mapping for every host: the desktop and browser hosts feed it their key
// and pad events, the headless runner its script's `key` and `pad` lines,
// the bot its own presses. It gives the game nothing but the touches and
// back-key presses a finger would give, pushed into the touch dispatcher
// and so delivered with the next frame; the round never knows which device
// played.
//
//  - Column controls (column_finger.h): the column on the left or the right
//    *at that moment* (pairs swap sides). Keys: see bindings.h. Pad: left
//    shoulder, left trigger and left stick for the left column, the right
//    ones for the right.
//  - Menus (menu_focus.h): arrow keys, the D-pad or (with no play column on
//    screen) a stick move the focus over the
//    buttons a finger could press; Return/Space or A (also Start) press the
//    focused one, as a touch that begins at it on the press and ends on the
//    release; Escape/Backspace or B (also Back) is the back key.
//  - What the player sees (input_overlay.h): the focus ring while the last
//    input came from a keyboard or a pad; in the tutorial and in the first
//    round, a small hint with each column's key unless the last input came
//    from a touch screen.
//
// Frame-exact: every event acts at once on the scene as it was last drawn,
// a held slider moves at each frame's end, and the same events between the
// same frames give the same touches.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/device_input.h"
#include "input/bindings.h"
#include "input/column_finger.h"
#include "input/input_overlay.h"
#include "input/menu_focus.h"

namespace zen {
class Scene;
}

namespace input {

struct MapperOptions {
    Bindings bindings;
    Tuning tuning;
    // The key hints; tests of other things turn them off.
    bool hints = true;
};

// Touch ids the mapping's thumbs use (left column, right column, menu press).
inline constexpr int kLeftThumbId = 500;
inline constexpr int kRightThumbId = 501;
inline constexpr int kMenuThumbId = 502;

class InputMapper : public zen::DeviceInput {
public:
    explicit InputMapper(MapperOptions options = {});
    ~InputMapper() override;
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // Registers the end-of-frame hook and the overlay with the director.
    void install();
    // Lifts every thumb, removes the hook and the overlay.
    void uninstall();

    void keyChanged(zen::Key key, bool down) override;
    void padButtonChanged(zen::PadButton button, bool down) override;
    void padAxisChanged(zen::PadAxis axis, float value) override;
    void pointerUsed(zen::PointerKind kind) override;
    void allReleased() override;

    // What the hook does after every frame (tests that step the director
    // without installing may call it).
    void endOfFrame();

    enum class Source { None, Keyboard, Pad, Mouse, TouchScreen };
    Source lastSource() const { return last_; }
    // The buttons the focus moves over, as they are on screen now (read
    // then: the mapping reads the scene only when it needs it).
    const MenuFocus& focus() {
        lookOncePerFrame();
        return focus_;
    }
    const InputOverlay& overlay() const { return overlay_; }
    const MapperOptions& options() const { return options_; }

private:
    struct Seen;
    void column(int side, bool down);
    void stickAxis(int side, bool vertical, float value);
    void trigger(int side, float value);
    void menuPress(bool down);
    bool playScreen() const;
    void navigate(Direction direction);
    void back();
    void noticeScreen();
    void look();
    void lookAgainIfStale();
    // look() unless this frame (or this gap between frames) was read already.
    void lookOncePerFrame();
    bool seenIsCurrent() const;
    bool keysOrPadLast() const;
    bool hintsShown() const;
    bool needsSceneAtFrameEnd() const;
    void updateOverlay();
    std::string hintFor(int side) const;
    const autoplay::ColumnView* columnOn(int side) const;

    MapperOptions options_;
    std::array<ColumnFinger, 2> fingers_;
    std::array<zen::Vec2, 2> sticks_{};
    std::array<bool, 2> triggers_{};
    std::array<bool, 2> stickSteps_{true, true};  // armed to step the menu focus
    std::bitset<zen::kKeyCount> keysDown_;
    int otherKeysDown_ = 0;
    std::bitset<zen::kPadButtonCount> buttonsDown_;
    MenuFocus focus_;
    bool focusWanted_ = false;  // the player reached for the menus on this screen
    int menuPresses_ = 0;
    bool menuThumbDown_ = false;
    zen::Vec2 menuThumbAt_{};
    InputOverlay overlay_;
    Source last_ = Source::None;
    std::unique_ptr<Seen> seen_;
    int hookId_ = 0;
};

}  // namespace input

#include "input/input_mapper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "autoplay/column_view.h"
#include "engine/scene/director.h"
#include "engine/scene/focus.h"
#include "engine/scene/scene.h"
#include "game/app/ScreenTable.h"

namespace input {
namespace {

// A trigger counts as pressed from here, released below the lower level.
constexpr float kTriggerOn = 0.5f, kTriggerOff = 0.3f;
// Stick noise around the centre does not make the pad the last input.
constexpr float kAxisNoise = 0.3f;
// A stick steps the menu focus from here, and again after coming back
// under the lower level.
constexpr float kStickStep = 0.6f, kStickRearm = 0.3f;

constexpr std::uint64_t kNever = ~std::uint64_t{0};

}  // namespace

struct InputMapper::Seen {
    const zen::Scene* scene = nullptr;  // compared, never dereferenced
    // The director's frame count in the gap between frames that this reading
    // holds for (the one after the frame in which it was taken), and the
    // design size it was taken at.
    std::uint64_t gap = kNever;
    zen::Size size;
    std::optional<Screen> screen;
    std::vector<autoplay::ColumnView> views;
    std::array<int, 2> bySide{-1, -1};
    int rounds = 0;  // rounds entered since the mapping was installed
};

InputMapper::InputMapper(MapperOptions options)
    : options_(std::move(options)),
      fingers_{ColumnFinger(kLeftThumbId, options_.tuning), ColumnFinger(kRightThumbId, options_.tuning)},
      seen_(std::make_unique<Seen>()) {}

InputMapper::~InputMapper() {
    uninstall();
}

void InputMapper::install() {
    if (hookId_) return;
    zen::Director& director = zen::Director::instance();
    hookId_ = director.addEndOfFrameHook([this] { endOfFrame(); });
    director.setOverlay(overlay_.root());
    look();
}

void InputMapper::uninstall() {
    if (!hookId_) return;
    for (ColumnFinger& f : fingers_) f.release();
    menuPress(false);
    menuPresses_ = 0;
    zen::Director& director = zen::Director::instance();
    director.removeEndOfFrameHook(hookId_);
    if (director.overlay() == overlay_.root()) director.setOverlay(nullptr);
    hookId_ = 0;
}

const autoplay::ColumnView* InputMapper::columnOn(int side) const {
    const int i = seen_->bySide[static_cast<std::size_t>(side)];
    return i >= 0 ? &seen_->views[static_cast<std::size_t>(i)] : nullptr;
}

// A new screen: thumbs and the menu press do not carry over, and nothing
// read from the last one holds.
void InputMapper::noticeScreen() {
    zen::Scene* scene = zen::Director::instance().runningScene();
    Seen& seen = *seen_;
    if (scene == seen.scene) return;
    for (ColumnFinger& f : fingers_) f.release();
    menuPress(false);
    menuPresses_ = 0;
    focus_.clear();
    focusWanted_ = false;
    seen.scene = scene;
    seen.screen = scene ? screenShownBy(*scene) : std::nullopt;
    if (seen.screen == Screen::Gameplay) ++seen.rounds;
    seen.gap = kNever;
    seen.views.clear();
    seen.bySide = {-1, -1};
}

// Reads the running scene as the player sees it: which screen, which
// columns on which side, which buttons.
void InputMapper::look() {
    noticeScreen();
    zen::Director& director = zen::Director::instance();
    zen::Scene* scene = director.runningScene();
    Seen& seen = *seen_;
    // Read at a frame's end, it holds until the next frame: the frame count
    // goes up right after the end-of-frame hooks.
    seen.gap = director.frameCount() + (director.isInFrame() ? 1 : 0);
    seen.size = director.winSize();
    seen.views = scene ? autoplay::seeColumns(*scene) : std::vector<autoplay::ColumnView>{};
    seen.bySide = {-1, -1};
    const float middle = director.winSize().width * 0.5f;
    for (std::size_t i = 0; i < seen.views.size(); ++i) {
        const std::size_t side = seen.views[i].area.midX() < middle ? 0 : 1;
        if (seen.bySide[side] < 0) seen.bySide[side] = static_cast<int>(i);
    }
    const zen::Rect screen(0, 0, director.winSize().width, director.winSize().height);
    focus_.refresh(scene ? zen::collectFocusTargets(*scene, screen) : std::vector<zen::FocusTarget>{},
                   director.winSize());
}

// Read in this gap between frames, or in this frame once it runs, of the
// same scene at the same size.
bool InputMapper::seenIsCurrent() const {
    const zen::Director& director = zen::Director::instance();
    const Seen& seen = *seen_;
    return seen.gap == director.frameCount() + (director.isInFrame() ? 1 : 0) &&
           seen.scene == director.runningScene() && seen.size == director.winSize();
}

void InputMapper::lookOncePerFrame() {
    if (!seenIsCurrent()) look();
}

bool InputMapper::keysOrPadLast() const {
    return last_ == Source::Keyboard || last_ == Source::Pad;
}

bool InputMapper::hintsShown() const {
    // A desktop pointer means a keyboard is at hand; a touch screen does not.
    const bool learning =
        seen_->screen == Screen::Tutorial || (seen_->screen == Screen::Gameplay && seen_->rounds == 1);
    return options_.hints && learning && last_ != Source::TouchScreen && last_ != Source::None;
}

bool InputMapper::needsSceneAtFrameEnd() const {
    // A thumb that is down follows its column; the focus ring and the key
    // hints are placed on what is on screen. Without any of them (a touch
    // screen, a mouse outside the learning screens, the bot by touch) the
    // scene is read only when a key or pad event arrives.
    return keysOrPadLast() || hintsShown() || fingers_[0].isDown() || fingers_[1].isDown() || menuThumbDown_;
}

// Between two frames nothing moves on screen (touches and the back key wait
// for the next frame), so every event of one gap can use one reading.
void InputMapper::lookAgainIfStale() {
    if (zen::Director::instance().isInFrame() || !seenIsCurrent()) look();
}

void InputMapper::column(int side, bool down) {
    lookAgainIfStale();
    fingers_[static_cast<std::size_t>(side)].press(down, columnOn(side));
}

void InputMapper::stickAxis(int side, bool vertical, float value) {
    zen::Vec2& s = sticks_[static_cast<std::size_t>(side)];
    (vertical ? s.y : s.x) = value;
    lookAgainIfStale();
    fingers_[static_cast<std::size_t>(side)].stick(s, columnOn(side));
    // Without play columns a stick also moves the menu focus, one step per
    // push.
    bool& armed = stickSteps_[static_cast<std::size_t>(side)];
    const float amount = std::hypot(s.x, s.y);
    if (armed && amount >= kStickStep && seen_->views.empty()) {
        armed = false;
        if (std::abs(s.x) > std::abs(s.y))
            navigate(s.x > 0 ? Direction::Right : Direction::Left);
        else
            navigate(s.y > 0 ? Direction::Down : Direction::Up);
    } else if (!armed && amount < kStickRearm) {
        armed = true;
    }
}

void InputMapper::trigger(int side, float value) {
    bool& held = triggers_[static_cast<std::size_t>(side)];
    if (!held && value >= kTriggerOn) {
        held = true;
        column(side, true);
    } else if (held && value < kTriggerOff) {
        held = false;
        column(side, false);
    }
}

void InputMapper::menuPress(bool down) {
    if (down) {
        lookAgainIfStale();
        const bool ringShown = overlay_.focusShown();
        focusWanted_ = true;
        // On a play screen a first press only shows the ring: a thumb that
        // slips onto Space must not leave the tutorial, nor may the press
        // that opened the screen carry on into it.
        if (!ringShown && playScreen()) {
            updateOverlay();
            return;
        }
        if (++menuPresses_ > 1 || menuThumbDown_) return;
        const zen::FocusTarget* target = focus_.focused();
        if (!target) return;
        menuThumbAt_ = target->pressAt;
        menuThumbDown_ = true;
        zen::Director::instance().touchDispatcher().touchBegan(kMenuThumbId, menuThumbAt_);
        updateOverlay();
        return;
    }
    if (menuPresses_ > 0) --menuPresses_;
    if (menuPresses_ == 0 && menuThumbDown_) {
        menuThumbDown_ = false;
        zen::Director::instance().touchDispatcher().touchEnded(kMenuThumbId, menuThumbAt_);
    }
}

// The tutorial and the round, and any screen while play columns are on it:
// there the thumbs are busy with the columns, and the ring waits until the
// player reaches for the menus.
bool InputMapper::playScreen() const {
    return !seen_->views.empty() || seen_->screen == Screen::Tutorial || seen_->screen == Screen::Gameplay;
}

void InputMapper::navigate(Direction direction) {
    lookAgainIfStale();
    // The first arrow shows where the focus is; the next ones move it.
    if (overlay_.focusShown()) focus_.move(direction);
    focusWanted_ = true;
    updateOverlay();
}

void InputMapper::back() {
    zen::Director::instance().touchDispatcher().backKeyPressed();
}

void InputMapper::keyChanged(zen::Key key, bool down) {
    using zen::Key;
    if (key == Key::Other) {
        // Keys without a name do nothing but say the keyboard is in use; they
        // are counted, as they cannot be told apart.
        if (!down && otherKeysDown_ == 0) return;  // a stray up
        otherKeysDown_ += down ? 1 : -1;
    } else {
        const auto k = static_cast<std::size_t>(key);
        if (keysDown_.test(k) == down) return;  // repeats, stray ups
        keysDown_.set(k, down);
    }
    last_ = Source::Keyboard;
    if (const int side = options_.bindings.sideOf(key); side >= 0) {
        column(side, down);
    } else if (key == Key::Return || key == Key::KeypadEnter || key == Key::Space) {
        menuPress(down);
    } else if (down) {
        if (key == Key::Up)
            navigate(Direction::Up);
        else if (key == Key::Down)
            navigate(Direction::Down);
        else if (key == Key::Left)
            navigate(Direction::Left);
        else if (key == Key::Right)
            navigate(Direction::Right);
        else if (key == Key::Escape || key == Key::Backspace)
            back();
    }
    updateOverlay();
}

void InputMapper::padButtonChanged(zen::PadButton button, bool down) {
    using zen::PadButton;
    const auto b = static_cast<std::size_t>(button);
    if (b >= zen::kPadButtonCount || buttonsDown_.test(b) == down) return;
    buttonsDown_.set(b, down);
    last_ = Source::Pad;
    if (button == PadButton::LeftShoulder)
        column(0, down);
    else if (button == PadButton::RightShoulder)
        column(1, down);
    else if (button == PadButton::A || button == PadButton::Start)
        menuPress(down);
    else if (down) {
        if (button == PadButton::DpadUp)
            navigate(Direction::Up);
        else if (button == PadButton::DpadDown)
            navigate(Direction::Down);
        else if (button == PadButton::DpadLeft)
            navigate(Direction::Left);
        else if (button == PadButton::DpadRight)
            navigate(Direction::Right);
        else if (button == PadButton::B || button == PadButton::Back)
            back();
    }
    updateOverlay();
}

void InputMapper::padAxisChanged(zen::PadAxis axis, float value) {
    using zen::PadAxis;
    value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    if (std::abs(value) >= kAxisNoise) last_ = Source::Pad;
    const bool left = axis == PadAxis::LeftX || axis == PadAxis::LeftY || axis == PadAxis::LeftTrigger;
    const int side = left ? 0 : 1;
    if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger)
        trigger(side, value);
    else
        stickAxis(side, axis == PadAxis::LeftY || axis == PadAxis::RightY, value);
    updateOverlay();
}

void InputMapper::pointerUsed(zen::PointerKind kind) {
    last_ = kind == zen::PointerKind::Mouse ? Source::Mouse : Source::TouchScreen;
    updateOverlay();
}

void InputMapper::allReleased() {
    for (ColumnFinger& f : fingers_) f.release();
    menuPress(false);
    menuPresses_ = 0;
    keysDown_.reset();
    otherKeysDown_ = 0;
    buttonsDown_.reset();
    sticks_ = {};
    triggers_ = {};
    stickSteps_ = {true, true};
}

void InputMapper::endOfFrame() {
    noticeScreen();
    if (needsSceneAtFrameEnd()) {
        lookOncePerFrame();
    } else if (!seen_->views.empty()) {
        // Not read this frame: nothing of the last reading is kept to be
        // used later by mistake (an event reads the scene again anyway).
        seen_->views.clear();
        seen_->bySide = {-1, -1};
    }
    const auto dt = static_cast<float>(zen::Director::instance().animationInterval());
    for (int side = 0; side < 2; ++side)
        fingers_[static_cast<std::size_t>(side)].endOfFrame(columnOn(side), dt);
    updateOverlay();
}

std::string InputMapper::hintFor(int side) const {
    if (last_ == Source::Pad) return side == 0 ? "LB" : "RB";
    const auto& keys = side == 0 ? options_.bindings.left : options_.bindings.right;
    return keys.empty() ? std::string() : std::string(zen::keyName(keys.front()));
}

void InputMapper::updateOverlay() {
    const bool keysOrPad = keysOrPadLast();
    // The ring and the hints are placed on what is on screen now.
    if (keysOrPad || hintsShown()) lookOncePerFrame();
    const zen::FocusTarget* target = focus_.focused();
    const bool ring = target && keysOrPad && (focusWanted_ || !playScreen());
    const std::uint64_t frame = zen::Director::instance().frameCount();
    overlay_.showFocus(ring ? &target->box : nullptr, frame);

    const bool hints = hintsShown();
    for (int side = 0; side < 2; ++side) {
        const autoplay::ColumnView* view = columnOn(side);
        if (hints && view)
            overlay_.showHint(side, hintFor(side), view->area);
        else
            overlay_.hideHint(side);
    }
}

}  // namespace input

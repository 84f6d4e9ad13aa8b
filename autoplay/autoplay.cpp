#include "autoplay/autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/aim.h"
#include "autoplay/column_view.h"
#include "autoplay/script_recorder.h"
#include "engine/scene/device_input.h"
#include "engine/scene/director.h"
#include "engine/scene/engine_random.h"
#include "engine/scene/scene.h"

namespace autoplay {
namespace {

// One finger per column: 1 serves the left column, 2 the right one.
constexpr std::array<int, 2> kFingers = {1, 2};
// A drag aims a little past the end of the track, as thumbs do.
constexpr float kOvershoot = 10.0f;

// A slider key is let go at the latest after this many frames held.
constexpr int kLongestHold = 30;
// A flick of the stick: up to full deflection in two frames.
constexpr float kFlickFirst = 0.6f;

struct Step {
    // Touch phases, or presses of the controls (Hold: keep what is pressed
    // until the target has been met).
    enum class Phase { Down, Move, Up, Press, Release, Axis, Hold } phase;
    zen::Vec2 at{};
    float value = 0;
    std::int64_t tick = 0;  // the human style: when, on the touch timeline
};

}  // namespace

struct Bot::Impl {
    enum class State { Watching, Overlooking, Reacting, Acting };
    struct Slot {
        int finger = 0;
        int side = 0;
        bool controlHeld = false;
        float axis = 0;
        int heldFrames = 0;
        const zen::Node* layer = nullptr;
        bool lastShown = false;
        State state = State::Watching;
        std::uint64_t actAt = 0;
        std::deque<Step> steps;
        bool fingerDown = false;
        zen::Vec2 fingerAt;
        // The human style: when the thumb lands; which of two thumbs at
        // the same tick goes first (lower first); a new target this frame.
        std::int64_t landAt = 0;
        std::uint32_t priority = 0;
        bool seenNow = false;
    };

    explicit Impl(const Options& o)
        : options(o), random(static_cast<std::uint64_t>(o.seed) ^ 0x9e3779b97f4a7c15ULL) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            slots[i].finger = kFingers[i];
            slots[i].side = static_cast<int>(i);
        }
        if (!o.recordPath.empty()) recorder.emplace(o.recordPath, o.gameSeed);
    }

    float uniform(float low, float high) { return low + (high - low) * random.unit(); }

    // Normal by the sum of twelve uniforms: plain arithmetic, the same on
    // every platform.
    std::uint64_t reactionFrames() {
        double z = -6.0;
        for (int i = 0; i < 12; ++i) z += static_cast<double>(random.unit());
        z = std::clamp(z, -2.5, 2.5);
        const double seconds = options.reactionMean + options.reactionSpread * z;
        const double interval = zen::Director::instance().animationInterval();
        return static_cast<std::uint64_t>(std::max(1L, std::lround(seconds / interval)));
    }

    bool usesControls() const { return options.input != Options::Input::Touch && options.devices; }

    // The bot's hands on the controls, as script lines for the recording.
    void pushControl(Slot& slot, const Step& step) {
        const bool pad = options.input == Options::Input::Pad;
        const bool left = slot.side == 0;
        std::string line;
        switch (step.phase) {
            case Step::Phase::Press:
            case Step::Phase::Release: {
                const bool down = step.phase == Step::Phase::Press;
                if (pad) {
                    const zen::PadButton button =
                        left ? zen::PadButton::LeftShoulder : zen::PadButton::RightShoulder;
                    options.devices->padButtonChanged(button, down);
                    line = std::string("pad button ") + (down ? "down " : "up ") +
                           std::string(zen::padButtonName(button));
                } else {
                    const zen::Key key = options.keys[static_cast<std::size_t>(slot.side)];
                    options.devices->keyChanged(key, down);
                    line = std::string("key ") + (down ? "down " : "up ") +
                           ScriptRecorder::argument(zen::keyName(key));
                }
                if (down) beganThisFrame = true;
                slot.controlHeld = down;
                break;
            }
            case Step::Phase::Axis: {
                const zen::PadAxis axis = left ? zen::PadAxis::LeftY : zen::PadAxis::RightY;
                if (slot.axis == 0 && step.value != 0) beganThisFrame = true;
                options.devices->padAxisChanged(axis, step.value);
                slot.axis = step.value;
                const std::string_view name = zen::padAxisName(axis);
                char text[64];
                std::snprintf(text, sizeof text, "pad axis %.*s %g", static_cast<int>(name.size()),
                              name.data(), static_cast<double>(step.value));
                line = text;
                break;
            }
            default:
                return;
        }
        ++touchesPushed;
        if (recorder) recorder->line(frame, line);
    }

    void push(Slot& slot, const Step& step) {
        if (step.phase == Step::Phase::Press || step.phase == Step::Phase::Release ||
            step.phase == Step::Phase::Axis) {
            pushControl(slot, step);
            return;
        }
        zen::TouchDispatcher& touches = zen::Director::instance().touchDispatcher();
        const char* phase = "move";
        switch (step.phase) {
            case Step::Phase::Down:
                touches.touchBegan(slot.finger, step.at);
                slot.fingerDown = true;
                beganThisFrame = true;
                phase = "down";
                break;
            case Step::Phase::Move:
                touches.touchMoved(slot.finger, step.at);
                break;
            case Step::Phase::Up:
                touches.touchEnded(slot.finger, step.at);
                slot.fingerDown = false;
                phase = "up";
                break;
            default:
                return;
        }
        slot.fingerAt = step.at;
        ++touchesPushed;
        if (recorder) recorder->touch(frame, phase, slot.finger, step.at);
    }

    void planTap(Slot& slot, const ColumnView& view) {
        if (usesControls()) {
            slot.steps = {{Step::Phase::Press}, {Step::Phase::Release}};
            return;
        }
        // One draw per statement: the order of a call's arguments is up to
        // the compiler, and the bot must draw alike wherever it is built.
        // (y first, the order recorded rounds were made with.)
        const float dy = uniform(-kTapScatter, kTapScatter);
        const float dx = uniform(-kTapScatter, kTapScatter);
        zen::Vec2 at = view.target + zen::Vec2(dx, dy);
        at.x = insideColumn(view, at.x);
        at = wholePoints(at);
        slot.steps = {{Step::Phase::Down, at}, {Step::Phase::Up, at}};
    }

    void planDrag(Slot& slot, const ColumnView& view) {
        if (usesControls()) {
            slot.heldFrames = 0;
            if (options.input == Options::Input::Pad) {
                // Pads report up as negative.
                const float sign = view.arrowUp ? -1.0f : 1.0f;
                slot.steps = {{Step::Phase::Axis, {}, kFlickFirst * sign},
                              {Step::Phase::Axis, {}, sign},
                              {Step::Phase::Hold},
                              {Step::Phase::Axis, {}, 0.0f}};
            } else {
                slot.steps = {{Step::Phase::Press}, {Step::Phase::Hold}, {Step::Phase::Release}};
            }
            return;
        }
        const float grabY = view.knobSize.height * 0.25f;
        const float dy = uniform(-grabY, grabY);
        const float dx = uniform(-kGrabScatter, kGrabScatter);
        const zen::Vec2 start = wholePoints(view.knob + zen::Vec2(dx, dy));
        const float endY = view.arrowUp ? view.trackTop + kOvershoot : view.trackBottom - kOvershoot;
        const int moves = 3 + static_cast<int>(random.next() & 1u);
        slot.steps = {{Step::Phase::Down, start}};
        zen::Vec2 at = start;
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            at = wholePoints({start.x + uniform(-kDragWobble, kDragWobble), start.y + (endY - start.y) * t});
            at.x = insideColumn(view, at.x);
            slot.steps.push_back({Step::Phase::Move, at});
        }
        slot.steps.push_back({Step::Phase::Up, at});
    }

    void letGo(Slot& slot) {
        if (slot.fingerDown) push(slot, {Step::Phase::Up, slot.fingerAt});
        if (slot.controlHeld) push(slot, {Step::Phase::Release});
        if (slot.axis != 0) push(slot, {Step::Phase::Axis, {}, 0.0f});
    }

    void forget(Slot& slot) {
        letGo(slot);
        slot.steps.clear();
        slot.state = State::Watching;
        slot.lastShown = false;
    }

    // Keeps the slot on the column of its side: a new column is a fresh
    // start. False when the side has none.
    bool follow(Slot& slot, const ColumnView* view) {
        if (!view || view->layer != slot.layer) {
            forget(slot);
            slot.layer = view ? view->layer : nullptr;
        }
        return view != nullptr;
    }

    // A new target: overlooked now and then when misses are on, otherwise
    // reacted to (true).
    bool notices(Slot& slot) {
        if (options.misses && random.unit() < static_cast<float>(options.missChance)) {
            slot.state = State::Overlooking;
            ++overlooked;
            return false;
        }
        slot.state = State::Reacting;
        return true;
    }

    // --- The human style -------------------------------------------------

    bool human() const { return options.style == Options::Style::Human && !usesControls(); }
    // This look at the screen, and the next, on the touch timeline.
    std::int64_t now() const { return static_cast<std::int64_t>(frame) * ticksFrame; }
    std::int64_t nextLook() const { return now() + ticksFrame; }

    // When the thumb answers a target just noticed.
    void react(Slot& slot) {
        if (!human()) {
            slot.actAt = frame + reactionFrames();
            return;
        }
        slot.landAt = now() + reactionTicks(options.human, random);
        slot.priority = random.next();
        slot.seenNow = true;
    }

    bool due(const Slot& slot) const { return human() ? slot.landAt < nextLook() : frame >= slot.actAt; }

    // Plans the answer to the target on show. The steady style makes its
    // first step at once; the human style's touches go out in pushDue.
    void answer(Slot& slot, const ColumnView& view) {
        if (!human()) {
            if (view.kind == ColumnView::Kind::Tap)
                planTap(slot, view);
            else
                planDrag(slot, view);
            act(slot, view);
            return;
        }
        // Aimed at what is on the screen now, a ballistic gesture.
        const std::int64_t at = std::max(slot.landAt, now());
        const std::vector<TimedTouch> plan = view.kind == ColumnView::Kind::Tap
                                                 ? autoplay::planTap(view, at, options.human, random)
                                                 : autoplay::planFlick(view, at, options.human, random);
        slot.steps.clear();
        for (const TimedTouch& t : plan) {
            const Step::Phase phase = t.phase == TimedTouch::Phase::Down   ? Step::Phase::Down
                                      : t.phase == TimedTouch::Phase::Move ? Step::Phase::Move
                                                                           : Step::Phase::Up;
            slot.steps.push_back({phase, t.at, 0.0f, t.tick});
        }
    }

    void serve(Slot& slot, const ColumnView* view) {
        slot.seenNow = false;
        if (!follow(slot, view)) return;
        bool shown = view->targetShown;
        switch (slot.state) {
            case State::Watching:
                if (shown && !slot.lastShown && notices(slot)) react(slot);
                break;
            case State::Overlooking:
                if (!shown) slot.state = State::Watching;
                break;
            case State::Reacting:
                if (!shown) {
                    slot.state = State::Watching;
                } else if (due(slot)) {
                    slot.state = State::Acting;
                    answer(slot, *view);
                }
                break;
            case State::Acting:
                if (!human()) act(slot, *view);
                break;
        }
        // A target still there after the answer counts as new next frame
        // (for the human style once its touches are out, in pushDue).
        if (!human() && slot.state == State::Acting && slot.steps.empty()) {
            slot.state = State::Watching;
            shown = false;
        }
        slot.lastShown = shown;
    }

    // Both columns show a new target at once: now and then both thumbs go
    // for them together, landing at the same tick.
    void pairLandings() {
        if (slots[0].seenNow && slots[1].seenNow &&
            random.unit() < static_cast<float>(options.human.pairChance))
            slots[1].landAt = slots[0].landAt;
    }

    // Pushes every touch of both thumbs that falls before the next look, in
    // the order they happen.
    void pushDue() {
        const std::int64_t until = nextLook();
        for (;;) {
            Slot* next = nullptr;
            for (Slot& s : slots) {
                if (s.steps.empty() || s.steps.front().tick >= until) continue;
                const std::int64_t t = s.steps.front().tick;
                if (!next || t < next->steps.front().tick ||
                    (t == next->steps.front().tick && s.priority < next->priority))
                    next = &s;
            }
            if (!next) break;
            push(*next, next->steps.front());
            next->steps.pop_front();
        }
        // A target still there after the answer counts as new next frame.
        for (Slot& s : slots) {
            if (s.state == State::Acting && s.steps.empty()) {
                s.state = State::Watching;
                s.lastShown = false;
            }
        }
    }

    static bool lands(const Slot& slot, const Step& step) {
        return step.phase == Step::Phase::Down || step.phase == Step::Phase::Press ||
               (step.phase == Step::Phase::Axis && slot.axis == 0 && step.value != 0);
    }

    void act(Slot& slot, const ColumnView& view) {
        if (!slot.steps.empty() && slot.steps.front().phase == Step::Phase::Hold) {
            // Let go once the knob is seen to have arrived.
            if (view.targetShown && ++slot.heldFrames < kLongestHold) return;
            slot.steps.pop_front();
        }
        if (slot.steps.empty()) return;
        // Two thumbs never land in the same frame.
        if (lands(slot, slot.steps.front()) && beganThisFrame) return;
        push(slot, slot.steps.front());
        slot.steps.pop_front();
    }

    void endOfFrame() {
        ++frame;
        beganThisFrame = false;
        zen::Director& director = zen::Director::instance();
        const zen::Scene* scene = director.runningScene();
        // A new screen has new columns, even where an old address comes back.
        if (scene != lastScene) {
            for (Slot& slot : slots) {
                forget(slot);
                slot.layer = nullptr;
            }
            lastScene = scene;
        }
        std::vector<ColumnView> views;
        if (scene) views = seeColumns(*scene);

        std::array<const ColumnView*, 2> bySlot{};
        const float middle = director.winSize().width * 0.5f;
        for (const ColumnView& v : views) {
            const std::size_t i = v.area.midX() < middle ? 0 : 1;
            if (!bySlot[i]) bySlot[i] = &v;
        }
        std::array<const zen::Node*, 2> layout{bySlot[0] ? bySlot[0]->layer : nullptr,
                                               bySlot[1] ? bySlot[1]->layer : nullptr};
        if (layout != lastLayout && (layout[0] || layout[1]) && recorder) recorder->dump(frame);
        lastLayout = layout;

        if (human()) ticksFrame = ticksPerFrame(options.human, director.animationInterval());
        for (std::size_t i = 0; i < slots.size(); ++i) serve(slots[i], bySlot[i]);
        if (human()) {
            pairLandings();
            pushDue();
        }
    }

    Options options;
    zen::EngineRandom random;
    std::optional<ScriptRecorder> recorder;
    std::string recordingFailure;  // the finished recording's
    std::array<Slot, 2> slots;
    std::array<const zen::Node*, 2> lastLayout{};
    const zen::Scene* lastScene = nullptr;  // compared, never dereferenced
    std::uint64_t frame = 0;
    std::int64_t ticksFrame = 2;  // the human style: touch ticks a frame
    bool beganThisFrame = false;
    std::uint64_t touchesPushed = 0;
    std::uint64_t overlooked = 0;
    int hookId = 0;
};

Bot::Bot(const Options& options) : impl_(std::make_unique<Impl>(options)) {}

Bot::~Bot() {
    uninstall();
}

void Bot::install() {
    if (impl_->hookId) return;
    impl_->hookId = zen::Director::instance().addEndOfFrameHook([this] { endOfFrame(); });
}

void Bot::uninstall() {
    if (impl_->hookId) {
        zen::Director::instance().removeEndOfFrameHook(impl_->hookId);
        impl_->hookId = 0;
    }
    for (auto& slot : impl_->slots) impl_->letGo(slot);
    if (impl_->recorder) {
        impl_->recorder->finish(impl_->frame);
        impl_->recordingFailure = impl_->recorder->failure();
        impl_->recorder.reset();
    }
}

std::string Bot::recordingFailure() const {
    return impl_->recorder ? impl_->recorder->failure() : impl_->recordingFailure;
}

void Bot::endOfFrame() {
    impl_->endOfFrame();
}

std::uint64_t Bot::touchesPushed() const {
    return impl_->touchesPushed;
}
std::uint64_t Bot::targetsOverlooked() const {
    return impl_->overlooked;
}

}  // namespace autoplay

/*
 * Plays keyframe tracks by wrapping the whole animation in one interval action that runs on the
 * host node. Each update turns the action's progress into seconds and passes it to apply(), which
 * samples the tracks and writes the values to their target nodes. play() stops an earlier run
 * before it stores the new action in running_, which stop() and isPlaying() then consult.
 */
#include "engine/ui/animation.h"

#include <cmath>

#include "engine/scene/action_compound.h"
#include "engine/scene/action_instant.h"
#include "engine/scene/action_interval.h"

namespace zen::ui {
namespace {

class KeyframeAction : public ActionInterval {
public:
    KeyframeAction(const Animation* animation)
        : ActionInterval(animation->duration()), animation_(animation) {}
    void update(float t) override { animation_->apply(t * duration()); }

private:
    const Animation* animation_;  // owns nothing; the host stops us before it dies
};

// Needs at least one key, and key times that strictly increase.
Vec2 valueAt(const std::vector<Keyframe>& keys, float time, bool stepped) {
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        // A time equal to a key's belongs to the span after it, so a stepped value switches
        // exactly on its key.
        if (time >= b.time) continue;
        const Keyframe& a = keys[i - 1];
        if (stepped) return a.value;
        // With keys of 10 at 1 s and 20 at 3 s, time 1.5 gives f = 0.25 and the value 12.5.
        const float f = (time - a.time) / (b.time - a.time);
        return a.value + (b.value - a.value) * f;
    }
    return keys.back().value;
}

}  // namespace

Animation::Animation(std::string name, Node* host, float duration, bool loop, std::vector<Track> tracks)
    : name_(std::move(name)), host_(host), duration_(duration), loop_(loop), tracks_(std::move(tracks)) {}

void Animation::play() {
    play(nullptr);
}

void Animation::play(std::function<void()> completion) {
    stop();
    auto* keys = autoreleased<KeyframeAction>(this);
    Action* action = nullptr;
    if (loop_) {
        action = RepeatForever::create(keys);
    } else {
        action = Sequence::create(keys, CallFunc::create([this, done = std::move(completion)] {
                                      // Cleared before the callback, so the completion finds the
                                      // animation idle and can call play() again.
                                      running_.reset();
                                      if (done) done();
                                  }));
    }
    running_ = Ref<Action>(action);
    host_->runAction(action);
}

void Animation::stop() {
    if (!running_) return;
    // The local reference holds the action until stopAction() returns.
    Ref<Action> a = std::move(running_);
    if (a->target()) host_->stopAction(a.get());
}

bool Animation::isPlaying() const {
    return running_ && running_->target() != nullptr;
}

void Animation::apply(float time) const {
    for (const Track& t : tracks_) {
        switch (t.property) {
            case TrackProperty::Position:
                t.target->setPosition(valueAt(t.keys, time, false));
                break;
            case TrackProperty::Scale: {
                const Vec2 s = valueAt(t.keys, time, false);
                t.target->setScale(s.x, s.y);
                break;
            }
            case TrackProperty::Opacity:
                // Rounds to the nearest step: 127.6 becomes 128, where a bare cast would cut it to
                // 127.
                t.target->setOpacity(static_cast<std::uint8_t>(std::lround(valueAt(t.keys, time, false).x)));
                break;
            case TrackProperty::Visible:
                t.target->setVisible(valueAt(t.keys, time, true).x != 0.0f);
                break;
        }
    }
}

}  // namespace zen::ui

#pragma once
// A named animation of a loaded layout: keyframe tracks of position, scale,
// opacity and visibility, each on one widget of the layout. It runs as an
// action on the layout's root, so it advances with the engine's frames
// (frame-exact headless), pauses with the root and dies with it.
//
// Between two keys values move linearly; visibility switches at each key.
// Before a track's first key the first value holds, after its last key the
// last one. A looping animation repeats its duration for ever and never
// completes.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/action.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_description.h"

namespace zen::ui {

class Animation : public Object {
public:
    struct Track {
        Node* target;  // inside the host's tree, which owns this animation
        TrackProperty property;
        std::vector<Keyframe> keys;
    };

    Animation(std::string name, Node* host, float duration, bool loop, std::vector<Track> tracks);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    bool isLooping() const { return loop_; }

    // Starts from the beginning; a run already going is stopped first (its
    // completion does not run). `completion` runs in the frame the last key
    // is reached.
    void play();
    void play(std::function<void()> completion);
    // Leaves the widgets where they are; the completion does not run.
    void stop();
    bool isPlaying() const;

    // Puts every track at `time` seconds from the start.
    void apply(float time) const;

private:
    std::string name_;
    Node* host_;
    float duration_;
    bool loop_;
    std::vector<Track> tracks_;
    Ref<Action> running_;
};

}  // namespace zen::ui

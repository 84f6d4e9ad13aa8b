#pragma once
// The desktop's pause after the window comes back from the background. The
// game is kept in its background state (frame loop stopped, music paused)
// behind a quiet "Paused" picture until the player presses something, so a
// round never runs on before the thumbs are back on the keys. That press
// only resumes: it reaches nothing in the game, nor does the rest of it (the
// release, the moves of the touch it began).

#include "engine/backend/sdl/event_translator.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"

namespace zen {

class ResumeHold {
public:
    // The window came back while the game was in its background state.
    void hold() { held_ = true; }
    bool held() const { return held_; }

    enum class Verdict {
        Pass,    // to the game as always
        Drop,    // taken by the hold
        Resume,  // taken, and the game comes back now
    };
    // Every event goes through here first.
    Verdict filter(const DesktopEvent& e);

    // Drawn over the standing frame while held, at the design size.
    Node* picture(Size design);

private:
    bool held_ = false;
    int takenTouch_ = -1;  // the touch whose press resumed, until it ends
    Ref<Node> picture_;
};

}  // namespace zen

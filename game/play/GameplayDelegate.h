#pragma once
// How a mini-game column reports to whoever runs it (the round or the
// tutorial). The column holds a plain pointer: its owner is its parent and
// outlives it.

#include "engine/base/geometry.h"

class GameplayDelegate {
public:
    // A target was met at `point` (in the owner's coordinates), worth `score`.
    virtual void gameplayAddScore(zen::Point point, long score) = 0;
    // A target ran out of time.
    virtual void gameplayFailed() = 0;

protected:
    ~GameplayDelegate() = default;
};

#pragma once
// The per-target clock both play columns run: a target's time limit counts
// down with each update, the warning flash is due once the time left drops
// under the column's warning time, the target is missed once it drops under
// zero, and after a success a short pause runs before the next target.
//
// The fields keep the columns' own member names: a column inherits them.

// Every duration in seconds.
struct ColumnTiming {
    float targetSeconds;       // a target after the first
    float firstTargetSeconds;  // the first target after a start
    float pauseSeconds;        // between a success and the next target
    // Compared in double precision with the float time left; both columns'
    // values are exact in either precision, so this also serves the tap.
    double warningSeconds;
};

// The tap column: the flash shows 0.3 s into a 0.8 s target.
inline constexpr ColumnTiming kTapTiming{0.8f, 1.1f, 0.2f, 0.5};
// The slide column warns later, 0.4 s before the end.
inline constexpr ColumnTiming kSlideTiming{0.8f, 1.1f, 0.2f, 0.4};

class ColumnCountdown {
public:
    float timeLimit = 0.0f;
    float timeLeft = 0.0f;
    float pauseTime = 0.0f;
    bool isWarned = false;
    bool isFirstTarget = false;

    const ColumnTiming& timing() const { return timing_; }

protected:
    ColumnCountdown(const ColumnTiming& timing, float initialTimeLeft)
        : timeLeft(initialTimeLeft), timing_(timing) {}

    // A new target: the first after a start gets the longer limit (once).
    // Clears the warning; the caller hides its flash.
    void dealTarget();
    // One update of the pause after a success; true once it is over.
    bool pauseEnds(float dt);
    // One update of the running target's clock.
    void countDown(float dt) { timeLeft -= dt; }
    // True once per target, on the update the warning falls due.
    bool warningFallsDue();
    bool ranOut() const { return timeLeft < 0.0f; }

private:
    ColumnTiming timing_;
};

#include "game/play/ColumnCountdown.h"

void ColumnCountdown::dealTarget() {
    timeLimit = timing_.targetSeconds;
    if (isFirstTarget) {
        timeLimit = timing_.firstTargetSeconds;
        isFirstTarget = false;
    }
    timeLeft = timeLimit;
    pauseTime = timing_.pauseSeconds;
    isWarned = false;
}

bool ColumnCountdown::pauseEnds(float dt) {
    pauseTime -= dt;
    return pauseTime < 0.0f;
}

bool ColumnCountdown::warningFallsDue() {
    if (static_cast<double>(timeLeft) >= timing_.warningSeconds || isWarned) return false;
    isWarned = true;
    return true;
}

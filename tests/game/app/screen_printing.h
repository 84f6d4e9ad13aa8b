#pragma once
// Tests name the screens they expect by the game's Screen; a failure prints
// the screen's trace name.

#include <ostream>

#include "game/app/ScreenTable.h"

inline void PrintTo(Screen screen, std::ostream* out) {
    *out << screenEntry(screen).traceName;
}

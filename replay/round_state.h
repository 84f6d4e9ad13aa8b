#pragma once
// Taking and putting back the state a round starts from (replay_file.h's
// RoundStart): the two random generators and what the round reads of the
// player's profile.

#include <array>
#include <cstdint>

#include "replay/replay_file.h"

namespace replay {

// lrand48's 48 bits, read without disturbing the sequence.
std::array<std::uint16_t, 3> gameRandomState();
void restoreGameRandom(const std::array<std::uint16_t, 3>& state);

// The profile the round reads: best score, goal, sound switches and the
// achievement table, from the game's state in memory.
void captureProfile(RoundStart& start);
// Puts a recorded profile into the game's state in memory. Nothing is
// written to the settings store: a replay never touches the player's own.
void applyProfile(const RoundStart& start);

}  // namespace replay
